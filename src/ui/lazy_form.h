#pragma once
// The global of a run-wide form that the start does not show. It reads like the
// form's pointer; the first use creates the form through the routine the start
// gave it, so the form exists from then on and holds what it would have held had
// it been created at start. Without a routine it is only what was assigned.
#include <functional>
#include <utility>

namespace ui {

template <typename T>
class LazyForm {
public:
    LazyForm() = default;
    LazyForm(const LazyForm&) = delete;
    LazyForm& operator=(const LazyForm&) = delete;

    void setCreator(std::function<T*()> create) { create_ = std::move(create); }

    // The form, created now when it does not exist yet. While it is being created
    // its own code sees no form, as a form created at start did.
    T* get() const {
        if (!form_ && create_ && !creating_) {
            creating_ = true;
            T* form = create_();
            creating_ = false;
            if (!form_) form_ = form;
        }
        return form_;
    }
    // The form when it exists, without creating it.
    T* created() const { return form_; }

    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    // Another form in its place (a dialog launched for one showing, a test's own);
    // null: none, until the next use creates one.
    LazyForm& operator=(T* form) {
        form_ = form;
        return *this;
    }
    // Forgets the form and the routine that creates it (the end of a run).
    void reset() {
        form_ = nullptr;
        create_ = nullptr;
    }

private:
    mutable T* form_ = nullptr;
    mutable bool creating_ = false;
    std::function<T*()> create_;
};

}  // namespace ui
