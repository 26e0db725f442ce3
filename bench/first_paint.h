#pragma once
// For the start-up probes: ends the process at the first paint of any widget, writing the
// monotonic clock of that moment, so nothing after it (the teardown included) is measured.
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>
#include <cstdlib>

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType())
            Finish();
        return false;
    }

    // Writes the monotonic clock and ends the process at once.
    [[noreturn]] static void Finish()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        std::_Exit(0);
    }
};
