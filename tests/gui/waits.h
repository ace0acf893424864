// The waits of the window tests. Each waits for the state it needs while Qt's event loop runs,
// no longer than the one hang limit of the tests (tests/support/hang_limit.h): Qt's own 5
// seconds are an honest wait on a loaded machine under the sanitizers. A failed wait fails the
// test as QTRY_VERIFY and QTRY_COMPARE do, but at the limit, not at three times it.
#pragma once

#include <QTest>
#include <QTimer>

#include "hang_limit.h"

#define WAIT_VERIFY(expr)                                                            \
    QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, kHangLimitMs), \
             "waited in vain for " #expr)

// Waits until `actual` equals `expected`, then compares them, so that a failure shows both.
#define WAIT_COMPARE(actual, expected)                                             \
    do {                                                                           \
        [[maybe_unused]] const bool equal =                                        \
            QTest::qWaitFor([&] { return (actual) == (expected); }, kHangLimitMs); \
        QCOMPARE(actual, expected);                                                \
    } while (false)

// Lets the event loop run until a timer of a frame's interval has fired `ticks` times: as many
// chances as a playing window's frame timer would have had to move anything. What must stay as
// it is (a paused clock, a window that must not open) is then checked as strongly on a slow
// machine as on a fast one.
[[nodiscard]] inline bool letTimerTicksPass(int ticks) {
    QTimer witness;
    int fired = 0;
    QObject::connect(&witness, &QTimer::timeout, [&fired] { ++fired; });
    witness.start(16);
    return QTest::qWaitFor([&fired, ticks] { return fired >= ticks; }, kHangLimitMs);
}
