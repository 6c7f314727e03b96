// Sees the reads that reach the operating system: this test program defines read(2) itself, so
// every read the platform's file services make passes through here. While armed it records the
// destination and size of each call and can make one call fail or end the file early; disarmed it
// only forwards. For checking how Dib::Load splits the file into pieces and how it copes with a
// read that falls short, which no real file on disk does.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace picture_test {

struct RecordedRead {
    const void* destination;
    std::size_t count;
};

struct ReadFault {
    enum class Kind { Error, EndOfFile };
    // Zero-based among the calls made while armed.
    int call = 0;
    Kind kind = Kind::Error;
    // For EndOfFile: the bytes that call still delivers; every later call then finds the end.
    std::size_t delivered = 0;
};

class ReadRecorder {
public:
    explicit ReadRecorder(std::optional<ReadFault> fault = std::nullopt);
    ~ReadRecorder();
    ReadRecorder(const ReadRecorder&) = delete;
    ReadRecorder& operator=(const ReadRecorder&) = delete;

    const std::vector<RecordedRead>& Reads() const;
};

}  // namespace picture_test
