#pragma once

// Shared parts of the countdown and shortcut tests: a recording sync marker, ids with chosen bytes and
// readable failure output.

#include "../../database/qt_printing.h"
#include "../../model/record_test_helpers.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/logger.h"
#include "task/countdown/synced_key_marker.h"

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <memory>
#include <ostream>

namespace zmk {

template<typename T>
requires rec::IsRecord<T>::value void PrintTo(const T &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

} // namespace zmk

namespace zmk::test {

using namespace std::chrono_literals;

// Records every key marked changed, in order.
class RecordingSyncedKeyMarker final : public SyncedKeyMarker
{
public:
    void markChanged(const QString &key) override { marked << key; }
    QStringList marked;
};

// What a store of a synced key is given in a test: a recording marker and a logger whose records the test
// reads.
struct SyncedKeyRecorder
{
    SyncedKeyRecorder() { logger.addSink(logs); }
    SyncedKeySetup setup() { return SyncedKeySetup{&marker, &logger}; }

    RecordingSyncedKeyMarker marker;
    Logger logger;
    std::shared_ptr<MemoryLogSink> logs = std::make_shared<MemoryLogSink>();
};

// An id whose bytes are all `fill`, with bytes 0, 1, 2 and 15 (the countdown notification id's) given.
inline Uuid countdownUuid(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b15, uint8_t fill = 0x11)
{
    QByteArray bytes(16, char(fill));
    bytes[0] = char(b0);
    bytes[1] = char(b1);
    bytes[2] = char(b2);
    bytes[15] = char(b15);
    return Uuid::fromBytes(bytes);
}

} // namespace zmk::test
