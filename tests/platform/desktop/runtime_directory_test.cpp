// The checks that keep the instance lock and socket out of other users' reach: only a real
// directory of the user's own, closed to everyone else, is used, and the choice among the
// testing override, $XDG_RUNTIME_DIR and the fallback.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/desktop/run_program.h"
#include "platform/desktop/runtime_directory.h"
#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

// An environment variable set, or unset, for the lifetime of the object.
class EnvironmentVariable {
public:
    // A null value unsets the variable. The old value is copied before the change, as setenv may
    // invalidate what getenv returned. The name is kept as a pointer, so it must outlive the
    // object; the tests pass literals.
    EnvironmentVariable(const char* name, const char* value) : name(name) {
        if (const char* current = std::getenv(name)) saved = current;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty saved means the variable did not exist before, which differs from one set to an
    // empty string, so it is removed again instead of being set.
    ~EnvironmentVariable() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

// The mode is the exact one wanted, sticky bit included, as in 01777.
std::string MakeDirectory(const ScratchDirectory& base, const std::string& name, mode_t mode) {
    const std::string path = base / name;
    mkdir(path.c_str(), 0700);
    chmod(path.c_str(), mode);  // not through mkdir: the umask would take bits away
    return path;
}

TEST(RuntimeDirectoryCheck, AcceptsOnlyAPrivateDirectoryOfTheUser) {
    const ScratchDirectory base;
    ASSERT_FALSE(base.Path().empty());
    const uid_t user = getuid();
    const std::string good = MakeDirectory(base, "good", 0700);
    // The link leads to a directory that passes by itself, so being a link is the only ground for
    // refusing it.
    const std::string link = base / "link";
    ASSERT_EQ(symlink(good.c_str(), link.c_str()), 0);
    std::ofstream(base / "file") << "not a directory";

    // The owner is given apart from the path, so a wrong owner can be tested without root: good is
    // refused when user + 1 is expected. The modes show that only the bits for group and others
    // count: 0500 passes, though its owner cannot write, while 0701 fails for a single search bit.
    const struct {
        std::string path;
        uid_t owner;
        const char* refusal;  // part of the reason; null when the directory is accepted
    } cases[] = {
        {good, user, nullptr},
        {MakeDirectory(base, "owner-only-read", 0500), user, nullptr},
        {MakeDirectory(base, "world", 0755), user, "open to other users (mode 0755)"},
        {MakeDirectory(base, "world-writable", 0777), user, "open to other users"},
        {MakeDirectory(base, "sticky-tmp-like", 01777), user, "open to other users (mode 1777)"},
        {MakeDirectory(base, "group", 0770), user, "open to other users"},
        {MakeDirectory(base, "others-search", 0701), user, "open to other users"},
        {link, user, "is a symbolic link"},
        {base / "file", user, "is not a directory"},
        {base / "missing", user, "cannot be opened"},
        {good, user + 1, "belongs to user"},
    };
    for (const auto& directoryCase : cases) {
        const auto checked = CheckPrivateDirectory(directoryCase.path, directoryCase.owner);
        if (!directoryCase.refusal) {
            EXPECT_TRUE(checked.Ok()) << directoryCase.path << ": " << checked.Reason();
            continue;
        }
        EXPECT_FALSE(checked.Ok()) << directoryCase.path;
        EXPECT_NE(checked.Reason().find(directoryCase.refusal), std::string::npos)
            << directoryCase.path << ": " << checked.Reason();
    }
}

TEST(RuntimeDirectoryFallback, IsMadePrivateAndFoundAgain) {
    const ScratchDirectory base;
    const uid_t user = getuid();
    // For user 1000 this is grelvian-1000 inside the scratch directory.
    const std::string expected = base / ("grelvian-" + std::to_string(user));

    const auto made = PrepareFallbackDirectory(base.Path(), user);
    ASSERT_TRUE(made.Ok()) << made.Reason();
    EXPECT_EQ(made.Value().path, expected);
    // Empty means the usual name itself could be used.
    EXPECT_EQ(made.Value().passedOver, "");
    struct stat status;
    ASSERT_EQ(stat(expected.c_str(), &status), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the mode must
    // be exactly 0700.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // A later start must accept the directory that an earlier one made, or the two would not share
    // a lock.
    const auto again = PrepareFallbackDirectory(base.Path(), user);
    ASSERT_TRUE(again.Ok()) << again.Reason();
    EXPECT_EQ(again.Value().path, expected);

    // Only the last step of the path is created; a missing base is a failure.
    EXPECT_FALSE(PrepareFallbackDirectory(base / "missing-base", user).Ok());
}

// Whoever got the usual name first, and however: the user's starts meet in a private directory
// of the user's own beside it, and say why; the usual name is left as it was found.
TEST(RuntimeDirectoryFallback, ATakenNameIsPassedOverForAPrivateOne) {
    const uid_t user = getuid();
    const std::string usual = "grelvian-" + std::to_string(user);
    // Each take puts something unsuitable under the usual name in a fresh base, and reason is the
    // part of passedOver that must explain it.
    const struct {
        const char* name;
        std::function<void(const std::string& base)> take;
        const char* reason;
        bool needsRoot;
    } cases[] = {
        {"another user's",
         [&](const std::string& base) {
             mkdir((base + "/" + usual).c_str(), 0700);
             // Giving a directory to another user takes root, hence needsRoot.
             ASSERT_EQ(chown((base + "/" + usual).c_str(), user + 1, user + 1), 0);
         },
         "belongs to user", true},
        {"open to everyone",
         [&](const std::string& base) {
             mkdir((base + "/" + usual).c_str(), 0700);
             chmod((base + "/" + usual).c_str(), 0777);
         },
         "open to other users", false},
        {"a link elsewhere",
         [&](const std::string& base) {
             mkdir((base + "/elsewhere").c_str(), 0700);
             // The target is private and the user's own, so only the link itself can be what is
             // objected to.
             ASSERT_EQ(symlink((base + "/elsewhere").c_str(), (base + "/" + usual).c_str()), 0);
         },
         "is a symbolic link", false},
        {"a file", [&](const std::string& base) { std::ofstream(base + "/" + usual) << "x"; },
         "is not a directory", false},
    };
    for (const auto& taken : cases) {
        if (taken.needsRoot && getuid() != 0) continue;
        const ScratchDirectory base;
        taken.take(base.Path());
        // Decoys a squatter could add: none passes for ours.
        mkdir((base / (usual + "-AAAAAA")).c_str(), 0755);
        // The target exists only in the case that made elsewhere; in the others the link dangles.
        // It must be passed over both ways.
        ASSERT_EQ(symlink((base / "elsewhere").c_str(), (base / (usual + "-000000")).c_str()), 0);
        struct stat before;
        // lstat looks at the link itself where the usual name is one, not at its target.
        ASSERT_EQ(lstat((base / usual).c_str(), &before), 0);

        const auto first = PrepareFallbackDirectory(base.Path(), user);
        ASSERT_TRUE(first.Ok()) << taken.name << ": " << first.Reason();
        EXPECT_NE(first.Value().passedOver.find(taken.reason), std::string::npos)
            << taken.name << ": " << first.Value().passedOver;
        // The prefix ends in a hyphen, so the usual name itself would not match.
        EXPECT_EQ(first.Value().path.rfind(base / (usual + "-"), 0), 0u) << first.Value().path;
        EXPECT_TRUE(CheckPrivateDirectory(first.Value().path, user).Ok()) << taken.name;
        // The second call has to pick the first one's directory from among the decoys. If it made
        // another, two starts would hold separate locks and each would run as the first.
        const auto second = PrepareFallbackDirectory(base.Path(), user);
        ASSERT_TRUE(second.Ok()) << taken.name;
        EXPECT_EQ(second.Value().path, first.Value().path) << taken.name << ": starts apart";

        struct stat after;
        ASSERT_EQ(lstat((base / usual).c_str(), &after), 0);
        // The same inode shows the entry was not removed and made anew, and the same mode that it
        // was not tightened in place.
        EXPECT_EQ(after.st_ino, before.st_ino) << taken.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << taken.name;
    }
}

TEST(RuntimeDirectoryChoice, OverrideThenXdgThenFallback) {
    const ScratchDirectory base;
    const std::string runtime = MakeDirectory(base, "runtime", 0700);
    const std::string open = MakeDirectory(base, "open", 0755);
    const std::string forTesting = MakeDirectory(base, "testing", 0700);
    const std::string fallbackName = "/grelvian-" + std::to_string(getuid());

    {
        // The variable stays usable throughout this block, so when the override is chosen below it
        // is by precedence and not for want of another directory.
        const EnvironmentVariable xdg("XDG_RUNTIME_DIR", runtime.c_str());
        auto chosen = ChooseRuntimeDirectory();
        ASSERT_TRUE(chosen.Ok()) << chosen.Reason();
        EXPECT_EQ(chosen.Value(), runtime);

        SetRuntimeDirectoryForTesting(forTesting);
        chosen = ChooseRuntimeDirectory();
        ASSERT_TRUE(chosen.Ok()) << chosen.Reason();
        EXPECT_EQ(chosen.Value(), forTesting);
        // The override is checked like the real one.
        SetRuntimeDirectoryForTesting(open);
        // A refused override is an error; the choice does not move on to $XDG_RUNTIME_DIR, which
        // would have passed here.
        EXPECT_FALSE(ChooseRuntimeDirectory().Ok());
        // The override is process-wide and no destructor clears it; left set, it would decide the
        // cases below as well.
        SetRuntimeDirectoryForTesting("");
    }
    // An unusable or relative $XDG_RUNTIME_DIR leads to the fallback under /tmp.
    for (const char* xdgValue : {open.c_str(), "relative/dir", static_cast<const char*>(nullptr)}) {
        const EnvironmentVariable xdg("XDG_RUNTIME_DIR", xdgValue);
        const auto chosen = ChooseRuntimeDirectory();
        // These cases reach the real /tmp, whose state the test does not control. A failure is
        // therefore accepted too, provided its reason names the fallback, which still shows that
        // $XDG_RUNTIME_DIR was passed over.
        if (chosen.Ok()) {
            EXPECT_EQ(chosen.Value(), "/tmp" + fallbackName);
        } else {
            EXPECT_NE(chosen.Reason().find(fallbackName), std::string::npos) << chosen.Reason();
        }
    }
}

}  // namespace
}  // namespace platform
