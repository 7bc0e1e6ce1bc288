#pragma once
// Creating a form's named components: every component carries its name as its
// objectName, so that code and tests find it by that name.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QRect>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace ui {

template <typename T>
T* create(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A component whose constructor takes more than its parent.
template <typename T, typename... Args>
T* createWith(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new T(parent, std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// With the design position and, for components that have one, the caption.
template <typename T>
T* create(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString()) {
    T* w = create<T>(parent, name);
    w->setGeometry(geometry);
    if constexpr (requires(T* t) { t->setText(text); }) {
        if (!text.isNull()) w->setText(text);
    } else if constexpr (requires(T* t) { t->setTitle(text); }) {
        if (!text.isNull()) w->setTitle(text);
    }
    return w;
}

// Radio buttons that exclude only each other: Qt's own grouping takes every
// radio under their parent, those in a group box below it included.
inline QButtonGroup* groupRadios(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    for (QAbstractButton* b : buttons) group->addButton(b);
    return group;
}

}  // namespace ui
