// How two instances find each other: the lock decides who is first, the first listens on its
// socket, and only the same user's exact raise request gets through. Both instances are played
// in this one process: the lock is per open file, and the socket does not care.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/instance_lock.h"
#include "platform/desktop/instance_names.h"
#include "platform/desktop/peer_credentials.h"
#include "platform/desktop/raise_client.h"
#include "platform/desktop/raise_listener.h"
#include "platform/desktop/unix_address.h"
#include "tests/platform/desktop/raise_peer.h"
#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

// Counts raise requests as the listener's thread reports them.
class RaiseCounter {
public:
    std::function<void()> Callback() {
        return [this] {
            const std::lock_guard<std::mutex> guard(lock);
            ++count;
            changed.notify_all();
        };
    }
    // Whether the count reached at least expected within a few seconds.
    bool WaitFor(int expected) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(5), [&] { return count >= expected; });
    }
    int Count() {
        const std::lock_guard<std::mutex> guard(lock);
        return count;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};

// Instances meet per screen; every name stays a single file name short enough for a socket.
TEST(InstanceNames, NameTheScreen) {
    EXPECT_EQ(LockFileName(""), "grelvian.lock");
    EXPECT_EQ(SocketFileName(""), "grelvian.sock");
    EXPECT_EQ(LockFileName("x11-:1"), "grelvian-x11-:1.lock");
    EXPECT_NE(SocketFileName("x11-:0"), SocketFileName("x11-:1"));
    EXPECT_EQ(SocketFileName("wayland-/run/w"), "grelvian-wayland-_run_w.sock");
    const std::string longName(300, 'h');
    const std::string longSocket = SocketFileName("x11-" + longName + ":0");
    EXPECT_LE(longSocket.size(), 60u);
    EXPECT_NE(longSocket, SocketFileName("x11-" + longName + ":1"));
    EXPECT_EQ(longSocket.find('/'), std::string::npos);
}

TEST(InstanceLock, OnlyOneHolderAtATime) {
    const ScratchDirectory directory;
    const std::string path = directory / "grelvian.lock";
    auto first = InstanceLock::Try(path);
    ASSERT_TRUE(first.Ok()) << first.Reason();
    ASSERT_TRUE(first.Value().has_value());

    auto second = InstanceLock::Try(path);
    ASSERT_TRUE(second.Ok()) << second.Reason();
    EXPECT_FALSE(second.Value().has_value()) << "a second holder got the lock";

    // Gone with its holder, as when the first instance ends or crashes.
    first.Value().reset();
    auto third = InstanceLock::Try(path);
    ASSERT_TRUE(third.Ok());
    EXPECT_TRUE(third.Value().has_value());

    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(InstanceLock, RefusesALinkedOrUnusableFile) {
    const ScratchDirectory directory;
    std::ofstream(directory / "elsewhere") << "";
    ASSERT_EQ(symlink((directory / "elsewhere").c_str(), (directory / "grelvian.lock").c_str()), 0);
    const auto linked = InstanceLock::Try(directory / "grelvian.lock");
    EXPECT_FALSE(linked.Ok());
    const auto missing = InstanceLock::Try(directory / "no/such/dir/grelvian.lock");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Reason().find("cannot be opened"), std::string::npos) << missing.Reason();
}

TEST(RaiseListener, TheRaiseRequestGetsThrough) {
    const ScratchDirectory directory;
    const std::string socketPath = directory / "grelvian.sock";
    RaiseCounter raises;
    auto listener = RaiseListener::Start(socketPath, raises.Callback());
    ASSERT_TRUE(listener.Ok()) << listener.Reason();

    const auto sent = SendRaiseRequest(socketPath);
    ASSERT_TRUE(sent.Ok()) << sent.Reason();
    EXPECT_TRUE(raises.WaitFor(1));
    ASSERT_TRUE(SendRaiseRequest(socketPath).Ok());
    EXPECT_TRUE(raises.WaitFor(2));

    // The socket goes with the listener.
    listener.Value().reset();
    EXPECT_FALSE(std::filesystem::exists(socketPath));
}

TEST(RaiseListener, AnythingElseIsIgnoredAndHungUpOn) {
    const ScratchDirectory directory;
    const std::string socketPath = directory / "grelvian.sock";
    RaiseCounter raises;
    auto listener = RaiseListener::Start(socketPath, raises.Callback());
    ASSERT_TRUE(listener.Ok()) << listener.Reason();

    const std::string ignored[] = {
        "",  // says nothing until the timeout
        "hello\n",
        "raise",  // no end of line
        "RAISE\n",
        "raise\nraise\n",  // one request per connection, exactly
        "raise \n",
        std::string(64, 'r') + "\n",  // longer than any request
    };
    for (const std::string& bytes : ignored) {
        EXPECT_TRUE(SendAndWaitForHangUp(socketPath, bytes))
            << "no hang-up after '" << bytes << "'";
    }
    EXPECT_EQ(raises.Count(), 0);
    // Still listening after all that.
    EXPECT_TRUE(SendAndWaitForHangUp(socketPath, "raise\n"));
    EXPECT_TRUE(raises.WaitFor(1));
}

// Peers that connect and say nothing hold up no one: a raise behind them is served while they
// are all still connected, long before their deadlines would have let them go one by one.
TEST(RaiseListener, SilentPeersDoNotHoldUpARaise) {
    const ScratchDirectory directory;
    const std::string socketPath = directory / "grelvian.sock";
    const auto address = UnixAddress(socketPath);
    std::vector<FileDescriptor> silent;
    std::mutex stillThereLock;
    std::optional<int> stillThere;
    auto listener = RaiseListener::Start(socketPath, [&] {
        const std::lock_guard<std::mutex> guard(stillThereLock);
        // Which silent peers the listener has not hung up on yet, at the moment of the raise.
        int open = 0;
        for (const FileDescriptor& peer : silent) {
            char unused;
            open += recv(peer.Get(), &unused, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN ? 1 : 0;
        }
        if (!stillThere) stillThere = open;
    });
    ASSERT_TRUE(listener.Ok()) << listener.Reason();
    constexpr int SILENT_PEERS = 6;
    for (int index = 0; index < SILENT_PEERS; ++index) {
        FileDescriptor peer(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        ASSERT_EQ(connect(peer.Get(), reinterpret_cast<const sockaddr*>(&address.Value()),
                          sizeof(sockaddr_un)),
                  0);
        const std::lock_guard<std::mutex> guard(stillThereLock);
        silent.push_back(std::move(peer));
    }
    ASSERT_TRUE(SendRaiseRequest(socketPath).Ok());
    for (int waited = 0; waited < 1000; ++waited) {
        {
            const std::lock_guard<std::mutex> guard(stillThereLock);
            if (stillThere) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::lock_guard<std::mutex> guard(stillThereLock);
    ASSERT_TRUE(stillThere) << "the raise never came";
    EXPECT_EQ(*stillThere, SILENT_PEERS) << "the raise waited for silent peers to time out";
}

TEST(RaiseListener, AsksWhoIsCallingAndRefusesWhomItDoesNotTrust) {
    const ScratchDirectory directory;
    const std::string socketPath = directory / "grelvian.sock";
    RaiseCounter raises;
    std::mutex seenLock;
    std::optional<PeerCredentials> seen;
    auto listener =
        RaiseListener::Start(socketPath, raises.Callback(), [&](const PeerCredentials& peer) {
            const std::lock_guard<std::mutex> guard(seenLock);
            seen = peer;
            return false;
        });
    ASSERT_TRUE(listener.Ok()) << listener.Reason();
    EXPECT_TRUE(SendAndWaitForHangUp(socketPath, "raise\n"));
    EXPECT_EQ(raises.Count(), 0);
    const std::lock_guard<std::mutex> guard(seenLock);
    ASSERT_TRUE(seen) << "the peer check was never made";
    // The kernel's word on the caller: this very process.
    EXPECT_EQ(seen->process, getpid());
    EXPECT_EQ(seen->user, getuid());
    EXPECT_EQ(seen->group, getgid());
}

TEST(PeerTrust, OnlyTheSameUser) {
    EXPECT_TRUE(IsTrustedPeer({123, 1000, 1000}, 1000));
    EXPECT_TRUE(IsTrustedPeer({123, 1000, 50}, 1000));  // the group does not matter
    EXPECT_FALSE(IsTrustedPeer({123, 1001, 1000}, 1000));
    EXPECT_FALSE(IsTrustedPeer({123, 0, 0}, 1000));  // not even root
    EXPECT_FALSE(IsTrustedPeer({123, 1000, 1000}, 0));
}

TEST(RaiseListener, ReplacesASocketLeftByACrashedInstance) {
    const ScratchDirectory directory;
    const std::string socketPath = directory / "grelvian.sock";
    {
        // Bound and never removed, as a killed instance leaves it.
        const auto address = UnixAddress(socketPath);
        const FileDescriptor stale(socket(AF_UNIX, SOCK_STREAM, 0));
        ASSERT_EQ(bind(stale.Get(), reinterpret_cast<const sockaddr*>(&address.Value()),
                       sizeof(sockaddr_un)),
                  0);
    }
    ASSERT_TRUE(std::filesystem::exists(socketPath));
    RaiseCounter raises;
    auto listener = RaiseListener::Start(socketPath, raises.Callback());
    ASSERT_TRUE(listener.Ok()) << listener.Reason();
    ASSERT_TRUE(SendRaiseRequest(socketPath).Ok());
    EXPECT_TRUE(raises.WaitFor(1));
}

TEST(RaiseClient, WaitsForAFirstInstanceThatIsStillStarting) {
    const ScratchDirectory directory;
    const std::string socketPath = directory / "grelvian.sock";
    RaiseCounter raises;
    std::unique_ptr<RaiseListener> listener;
    std::thread lateStart([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto started = RaiseListener::Start(socketPath, raises.Callback());
        if (started.Ok()) listener = std::move(started.Value());
    });
    const auto sent = SendRaiseRequest(socketPath);
    lateStart.join();
    ASSERT_TRUE(listener);
    EXPECT_TRUE(sent.Ok()) << sent.Reason();
    EXPECT_TRUE(raises.WaitFor(1));
}

TEST(RaiseClient, GivesUpWhenNobodyListens) {
    const ScratchDirectory directory;
    const auto sent = SendRaiseRequest(directory / "grelvian.sock");
    EXPECT_FALSE(sent.Ok());
    EXPECT_NE(sent.Reason().find("cannot reach the running instance"), std::string::npos)
        << sent.Reason();
}

TEST(UnixAddress, RefusesAPathTheKernelWouldCut) {
    EXPECT_TRUE(UnixAddress("/run/user/1000/grelvian.sock").Ok());
    EXPECT_TRUE(UnixAddress(std::string(107, 'a')).Ok());
    EXPECT_FALSE(UnixAddress(std::string(108, 'a')).Ok());
    EXPECT_FALSE(UnixAddress("").Ok());
}

}  // namespace
}  // namespace platform
