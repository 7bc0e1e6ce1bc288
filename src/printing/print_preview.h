#pragma once
// The preview and print window: the report page by page with zoom and paging,
// and its Print command. It lives for the run and does not block other windows.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "printing/report_preview.h"
#include "ui/lazy_form.h"

class QPrinter;

namespace printing {

// Whether the system has a printer to print on; tests replace it.
extern std::function<bool()> PrinterPresent;

class TPrintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TPrintWindow(QWidget* owner = nullptr);
    ~TPrintWindow() override;

    TQRPreview* QRPreview1;
    QWidget* BottomPanel;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QComboBox* ComboBox1;
    QPushButton *Back, *Next, *Button2, *Button3;

    // Handlers.
    void QRPreview1PageAvailable();
    void ComboBox1Change();
    void ComboBox1Exit();
    void BackClick();
    void NextClick();
    void Button2Click();
    void Button3Click();
    // False while a run still wants rows or the zoom box is refused.
    bool FormCloseQuery();
    // The controls that stay disabled until the last row.
    void EnableControls(bool on);

    int LastZoom() const { return lastZoom_; }

signals:
    // The main window's print commands follow: off while the window is shown.
    void printCommandsEnabled(bool on);
    void activated();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void ApplyLanguage();
    void ApplyItems();
    void SetSampleCaptions();
    void LayoutReport();
    void PlacePanel();
    void FitPageWidth();
    int ZoomOfBox() const;
    // One printing run with the window's busy state.
    bool RunPrint(QPrinter* printer);
    // Without a usable printer: the report as a PDF file the person names.
    void PrintToPdf();
    int lastZoom_ = 100;
    bool entryError_ = false;
    bool checking_ = false;
};

// Created when first needed (the start does not show it).
extern ui::LazyForm<TPrintWindow> PrintWindow;

}  // namespace printing
