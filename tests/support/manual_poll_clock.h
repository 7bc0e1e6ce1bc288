#pragma once
// Polls driven by the test instead of the event loop: while installed, every
// poll created gets a clock that ticks only when the test says so.
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/activation_poll.h"

namespace testing_ui {

class ManualPollClocks {
public:
    ManualPollClocks() {
        old_ = ui::setPollClockFactory([this] {
            auto c = std::make_unique<Clock>(this);
            clocks_.push_back(c.get());
            return std::unique_ptr<ui::PollClock>(std::move(c));
        });
    }
    ~ManualPollClocks() {
        ui::setPollClockFactory(std::move(old_));
        for (Clock* c : clocks_) c->owner = nullptr;
    }

    // One tick of every running clock; false when none ran.
    bool tick() {
        bool any = false;
        for (Clock* c : std::vector<Clock*>(clocks_))
            if (c->on && c->tick) {
                any = true;
                c->tick();
            }
        return any;
    }
    bool running() const {
        return std::any_of(clocks_.begin(), clocks_.end(), [](const Clock* c) { return c->on; });
    }
    // The interval the last started clock runs at.
    int interval() const { return clocks_.empty() ? 0 : clocks_.back()->interval; }

private:
    struct Clock : ui::PollClock {
        explicit Clock(ManualPollClocks* o) : owner(o) {}
        ~Clock() override {
            if (owner) std::erase(owner->clocks_, this);
        }
        void start(int ms, std::function<void()> t) override {
            interval = ms;
            tick = std::move(t);
            on = true;
        }
        void stop() override { on = false; }
        bool running() const override { return on; }
        ManualPollClocks* owner;
        std::function<void()> tick;
        int interval = 0;
        bool on = false;
    };
    std::vector<Clock*> clocks_;
    ui::PollClockFactory old_;
};

}  // namespace testing_ui
