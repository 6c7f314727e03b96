// The read(2) stand-in. It forwards through the system call itself, so it needs nothing of the
// C library's read; only one recorder is armed at a time and the tests are single-threaded.
#include "tests/picture/read_recorder.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

namespace picture_test {
namespace {

struct RecorderState {
    bool armed = false;
    std::optional<ReadFault> fault;
    bool ended = false;
    std::vector<RecordedRead> reads;
};

RecorderState& State() {
    static RecorderState state;
    return state;
}

}  // namespace

ReadRecorder::ReadRecorder(std::optional<ReadFault> fault) {
    RecorderState& state = State();
    assert(!state.armed && "one read recorder at a time");
    state = RecorderState{true, fault, false, {}};
}

ReadRecorder::~ReadRecorder() { State().armed = false; }

const std::vector<RecordedRead>& ReadRecorder::Reads() const { return State().reads; }

}  // namespace picture_test

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
    using picture_test::ReadFault;
    picture_test::RecorderState& state = picture_test::State();
    if (state.armed) {
        const int call = static_cast<int>(state.reads.size());
        state.reads.push_back({buffer, count});
        if (state.ended) return 0;
        if (state.fault && state.fault->call == call) {
            if (state.fault->kind == ReadFault::Kind::Error) {
                errno = EIO;
                return -1;
            }
            state.ended = true;
            if (state.fault->delivered < count) count = state.fault->delivered;
        }
    }
    return syscall(SYS_read, descriptor, buffer, count);
}
