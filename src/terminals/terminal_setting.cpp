#include "terminals/terminal_setting.h"

#include "ui/main_placement.h"
#include "store/run_state.h"
#include "ui/components.h"

using namespace store;

namespace terminals {

TTbFuncSet* TbFuncSet = nullptr;

TTbFuncSet::TTbFuncSet(QWidget* owner) : QDialog(owner) {
    setObjectName("TbFuncSet");
    setWindowTitle("Terminal setting");
    resize(640, 400);
    PageControl1 = ui::create<QTabWidget>(this, "PageControl1", {0, 0, 630, 360});
    TabSheet5 = ui::create<QWidget>(PageControl1, "TabSheet5");
    TabSheet6 = ui::create<QWidget>(PageControl1, "TabSheet6");
    PageControl1->addTab(TabSheet5, "Buffers1");
    PageControl1->addTab(TabSheet6, "Buffer2");
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(1, false);
    FormCreate();
}

void TTbFuncSet::FormCreate() {
    ui::placeBelowMain(this, 480 - DialogTopOffset);
}

}  // namespace terminals
