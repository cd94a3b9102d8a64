#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/file_io.hpp"
#include "platform/core/utf8.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace {

using testing_support::as_unprivileged;
using testing_support::ScopedEnv;
using testing_support::ScratchDir;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

size_t entries(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST(Utf8, ValidityAndLossyReplacement) {
    struct Case {
        std::string bytes;
        bool valid;
        std::string lossy;
    };
    const Case cases[] = {
        {"", true, ""},
        {"plain ascii", true, "plain ascii"},
        {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x94\x92", true, "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x94\x92"},
        {"a\xFF"
         "b",
         false,
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // surrogate D800
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"x\xE2\x82", false, "x\xEF\xBF\xBD"},  // truncated sequence: one replacement
        {"\xE2\x82"
         "A",
         false,
         "\xEF\xBF\xBD"
         "A"},
        // Past the first eight bytes, where whole words of ASCII are skipped.
        {"sixteen ascii by\xFF and on", false, "sixteen ascii by\xEF\xBF\xBD and on"},
        {"seven b\xE2\x82\xAC and more", true, "seven b\xE2\x82\xAC and more"},  // across a word edge
        {"eight by\xC0\xAF tail end", false, "eight by\xEF\xBF\xBD\xEF\xBF\xBD tail end"},
        {"twelve bytes\xE2\x82", false, "twelve bytes\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.lossy;
        EXPECT_EQ(lossy_utf8(c.bytes), c.lossy);
    }
}

TEST(FileRead, ReportsSystemTextsAndNonUtf8) {
    ScratchDir dir;
    spit(dir.path() / "good.tmlc", "{\"a\": \"\xC3\xA9\"}");
    spit(dir.path() / "latin1.tmlc", "{\"a\": \"\xE9\"}");
    spit(dir.path() / "empty.tmlc", "");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);

    auto good = read_text_file(dir.path() / "good.tmlc");
    ASSERT_TRUE(good);
    EXPECT_EQ(good.value(), "{\"a\": \"\xC3\xA9\"}");
    auto empty = read_text_file(dir.path() / "empty.tmlc");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value(), "");

    struct Case {
        fs::path path;
        int code;
        std::string message;
    };
    const Case failures[] = {
        {dir.path() / "missing.tmlc", ENOENT, "No such file or directory (os error 2)"},
        // Only regular files: a folder, a FIFO without a writer (which would block) or a
        // device (which may never end) is refused before the first read.
        {dir.path(), 0, "Not a regular file"},
        {dir.path() / "fifo", 0, "Not a regular file"},
        {"/dev/zero", 0, "Not a regular file"},
        {"/dev/null", 0, "Not a regular file"},
        // Cut at its NUL the path would name good.tmlc.
        {fs::path(std::string(dir.path() / "good.tmlc") + std::string("\0.bak", 5)), ENOENT,
         "No such file or directory (os error 2)"},
        {dir.path() / "good.tmlc" / "x", ENOTDIR, "Not a directory (os error 20)"},
        {dir.path() / "latin1.tmlc", 0, "stream did not contain valid UTF-8"},
    };
    for (const auto& c : failures) {
        auto r = read_text_file(c.path);
        ASSERT_FALSE(r) << c.path;
        EXPECT_EQ(r.error().code, c.code);
        EXPECT_EQ(r.error().message, c.message);
    }
    // The byte reader does not judge the encoding.
    EXPECT_TRUE(read_file(dir.path() / "latin1.tmlc"));
}

TEST(AtomicWrite, CreatesAndReplacesLeavingNoTemporaryFiles) {
    ScratchDir dir;
    const fs::path target = dir.path() / "a.tmlc";
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(write_file_atomic(target, "first"));
    EXPECT_EQ(slurp(target), "first");
    EXPECT_EQ(mode_of(target), 0644u);  // a new file: 0666 less the umask

    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(write_file_atomic(target, "second, longer than the first"));
    EXPECT_EQ(slurp(target), "second, longer than the first");
    EXPECT_EQ(mode_of(target), 0640u);  // the old file's mode is kept
    ASSERT_TRUE(write_file_atomic(target, ""));
    EXPECT_EQ(slurp(target), "");
    ::umask(mask);
    EXPECT_EQ(entries(dir.path()), 1u);

    // A bare file name is written in the working directory.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_TRUE(write_file_atomic("bare.json", "{}"));
    fs::current_path(cwd);
    EXPECT_EQ(slurp(dir.path() / "bare.json"), "{}");
}

TEST(AtomicWrite, WritesThroughSymbolicLinks) {
    ScratchDir dir;
    fs::create_directory(dir.path() / "real");
    const fs::path target = dir.path() / "real" / "doc.tmlc";
    spit(target, "old");
    ::chmod(target.c_str(), 0600);
    fs::create_symlink("real/doc.tmlc", dir.path() / "hop");           // relative link
    fs::create_symlink(dir.path() / "hop", dir.path() / "link.tmlc");  // a link to a link

    ASSERT_TRUE(write_file_atomic(dir.path() / "link.tmlc", "new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.tmlc"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "hop"));
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(mode_of(target), 0600u);
    EXPECT_EQ(entries(dir.path() / "real"), 1u);

    // A dangling link creates its target.
    fs::create_symlink("real/fresh.tmlc", dir.path() / "dangling");
    ASSERT_TRUE(write_file_atomic(dir.path() / "dangling", "made"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(slurp(dir.path() / "real" / "fresh.tmlc"), "made");

    fs::create_symlink("loop_b", dir.path() / "loop_a");
    fs::create_symlink("loop_a", dir.path() / "loop_b");
    auto written = write_file_atomic(dir.path() / "loop_a", "x");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ELOOP);
}

TEST(AtomicWrite, FailuresLeaveTheOldFileIntact) {
    ScratchDir dir;
    const fs::path target = dir.path() / "keep.tmlc";
    spit(target, "precious");
    fs::create_directory(dir.path() / "sub");

    struct Case {
        fs::path path;
        int code;
    };
    const Case cases[] = {
        {dir.path() / "nope" / "x.tmlc", ENOENT},
        {target / "x.tmlc", ENOTDIR},
        {dir.path() / "sub", EISDIR},
    };
    for (const auto& c : cases) {
        auto written = write_file_atomic(c.path, "data");
        ASSERT_FALSE(written) << c.path;
        EXPECT_EQ(written.error().code, c.code) << c.path;
        EXPECT_EQ(written.error().message, os_error_text(c.code));
    }

    // The disk fills up in the middle of the write: the old contents survive whole.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto written = write_file_atomic(target, std::string(100000, 'z'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "File too large (os error 27)");
    EXPECT_EQ(slurp(target), "precious");
    EXPECT_EQ(entries(dir.path()), 2u);  // keep.tmlc and sub: no temporary left behind
}

TEST(AtomicWrite, ReadOnlyFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    ScratchDir dir;
    const fs::path target = dir.path() / "ro.tmlc";
    spit(target, "locked");
    ::chmod(target.c_str(), 0444);
    auto written = write_file_atomic(target, "changed");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, EACCES);
    EXPECT_EQ(slurp(target), "locked");
}

namespace {

int refuse_access(const char*, int, mode_t) { return errno = EACCES, -1; }
int refuse_permission(const char*, int, mode_t) { return errno = EPERM, -1; }
int refuse_read_only_fs(const char*, int, mode_t) { return errno = EROFS, -1; }
int refuse_no_space(const char*, int, mode_t) { return errno = ENOSPC, -1; }

ino_t inode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

// From now on these system calls of this process fail with the given errors, as on a file
// system that lacks or refuses them. False where no such filter can be installed.
bool refuse_calls(const std::vector<std::pair<long, int>>& calls) {
#if defined(__x86_64__)
    constexpr __u32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr __u32 arch = AUDIT_ARCH_AARCH64;
#else
    constexpr __u32 arch = 0;
#endif
    if (arch == 0) return false;
    std::vector<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const auto& [nr, err] : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(nr), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<__u32>(err)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    if (::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) return false;
    // The filter is in force: without it the kernel would report the bad descriptor.
    for (const auto& [nr, err] : calls) {
        if (!(::syscall(nr, -1, 0, 0, 1) == -1 && errno == err)) return false;
    }
    return true;
}

// No fallocate, as on NFS before 4.2 or sshfs.
bool refuse_fallocate() { return refuse_calls({{SYS_fallocate, EOPNOTSUPP}}); }

// Whether files in `folder` can be reserved by the fallocate system call (tmpfs and most
// local file systems; not NFS before 4.2 or many FUSE file systems).
bool fallocate_works(const fs::path& folder) {
    const fs::path probe = folder / "fallocate-probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool works = ::fallocate(fd, 0, 0, 4096) == 0;
    ::close(fd);
    fs::remove(probe);
    return works;
}

// A save's outcome as a child's exit status: 0, the system's error, or 99 for another failure.
int exit_status_of(const Result<void>& written) {
    return written ? 0 : (written.error().code ? written.error().code : 99);
}

// A document alone in a folder that the test locks (no new file in it) around each save.
struct LockedFolder {
    ScratchDir base;
    fs::path folder = base.path() / "locked";
    fs::path target = folder / "doc.tmlc";

    LockedFolder() {
        ::chmod(base.path().c_str(), 0755);
        fs::create_directory(folder);
    }
    ~LockedFolder() { unlock(); }
    void lock() const { ::chmod(folder.c_str(), 0555); }
    void unlock() const { ::chmod(folder.c_str(), 0755); }
};

}  // namespace

TEST(AtomicWrite, FolderRefusingNewFilesIsWrittenInPlace) {
    struct Case {
        CreateTemporary create;
        bool old_file;
        int code;  // 0: written in place
    };
    const Case cases[] = {
        {refuse_access, true, 0},           {refuse_permission, true, 0},
        {refuse_access, false, EACCES},  // no file to write in place
        {refuse_read_only_fs, true, EROFS}, {refuse_no_space, true, ENOSPC},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const fs::path target = dir.path() / "doc.tmlc";
        if (c.old_file) {
            spit(target, "the old contents, longer than the new");
            ::chmod(target.c_str(), 0640);
        }
        const ino_t inode = inode_of(target);
        auto written = write_file_atomic(target, "new", c.create);
        if (c.code == 0) {
            ASSERT_TRUE(written) << written.error().message;
            EXPECT_EQ(slurp(target), "new");  // the old tail is cut off
            EXPECT_EQ(mode_of(target), 0640u);
            EXPECT_EQ(inode_of(target), inode);
        } else {
            ASSERT_FALSE(written);
            EXPECT_EQ(written.error().code, c.code);
            if (c.old_file) {
                EXPECT_EQ(slurp(target), "the old contents, longer than the new");
            }
        }
        EXPECT_EQ(entries(dir.path()), c.old_file ? 1u : 0u);
    }

    // In place, a full disk is found before the first byte changes.
    ScratchDir dir;
    const fs::path target = dir.path() / "doc.tmlc";
    spit(target, "precious");
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto written = write_file_atomic(target, std::string(100000, 'z'), refuse_access);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, EFBIG);
    EXPECT_EQ(slurp(target), "precious");
}

TEST(AtomicWrite, InPlaceWithoutFallocate) {
    const bool root = ::geteuid() == 0;
    const LockedFolder locked;
    const fs::path& target = locked.target;
    const std::string old_contents = "the old contents";

    struct Case {
        size_t size;
        rlim_t file_limit;  // RLIM_INFINITY: room enough
        int code;           // 0: written in place
    };
    const Case cases[] = {
        {5, RLIM_INFINITY, 0},
        {100000, RLIM_INFINITY, 0},
        {100000, 4096, EFBIG},  // the disk is full: found before the first byte changes
    };
    for (const auto& c : cases) {
        locked.unlock();
        spit(target, old_contents);
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        }
        locked.lock();  // the folder takes no new file: the save goes in place
        const ino_t inode = inode_of(target);
        const std::string contents(c.size, 'z');
        const int status = as_unprivileged([&] {
            if (!refuse_fallocate()) return 101;
            if (c.file_limit != RLIM_INFINITY) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{c.file_limit, c.file_limit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 102;
            }
            return exit_status_of(write_file_atomic(target, contents));
        });
        if (status == 101) GTEST_SKIP() << "no seccomp filter can be installed here";
        EXPECT_EQ(status, c.code) << c.size;
        EXPECT_EQ(slurp(target), c.code == 0 ? contents : old_contents) << c.size;
        EXPECT_EQ(inode_of(target), inode);
        EXPECT_EQ(entries(locked.folder), 1u);
    }
}

TEST(AtomicWrite, InPlaceOverwritesNothingBeforeItsReservationIsOnStorage) {
    const bool root = ::geteuid() == 0;
    const LockedFolder locked;
    const fs::path& target = locked.target;
    std::string old_contents;
    for (int i = 0; old_contents.size() < 8399; ++i) old_contents += "line " + std::to_string(i) + "\n";
    old_contents.resize(8399);
    const bool has_fallocate = fallocate_works(locked.folder);

    const std::pair<long, int> no_fallocate{SYS_fallocate, EOPNOTSUPP};
    // A network file system that is full says so only when its cached writes are flushed.
    const std::pair<long, int> full_at_fsync{SYS_fsync, ENOSPC}, full_at_fdatasync{SYS_fdatasync, ENOSPC};
    struct Case {
        const char* name;
        mode_t mode;
        std::vector<std::pair<long, int>> refused;
        size_t size;
        int code;              // 0: written in place
        bool needs_fallocate;  // a write-only file is reserved by the system call alone
    };
    const Case cases[] = {
        {"full at flush, larger", 0644, {no_fallocate, full_at_fsync, full_at_fdatasync}, 12095, ENOSPC, false},
        {"full at flush, smaller", 0644, {no_fallocate, full_at_fsync, full_at_fdatasync}, 5, ENOSPC, false},
        {"write-only file", 0200, {}, 12095, 0, true},
        {"write-only file, no fallocate", 0200, {no_fallocate}, 12095, EOPNOTSUPP, false},
        {"write-only file, full at flush", 0200, {full_at_fsync, full_at_fdatasync}, 12095, ENOSPC, true},
    };
    std::string skipped;
    for (const auto& c : cases) {
        if (c.needs_fallocate && !has_fallocate) {
            skipped += std::string(" \"") + c.name + "\" (the temporary folder has no fallocate)";
            continue;
        }
        locked.unlock();
        fs::remove(target);
        spit(target, old_contents);
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        }
        ::chmod(target.c_str(), c.mode);
        locked.lock();  // the folder takes no new file: the save goes in place
        const std::string contents(c.size, 'z');
        const int status = as_unprivileged([&] {
            if (!c.refused.empty() && !refuse_calls(c.refused)) return 101;
            return exit_status_of(write_file_atomic(target, contents));
        });
        locked.unlock();
        ::chmod(target.c_str(), 0600);
        if (status == 101) {
            skipped += std::string(" \"") + c.name + "\" (no seccomp filter can be installed here)";
            continue;
        }
        EXPECT_EQ(status, c.code) << c.name;
        // Compared whole, not printed: thousands of bytes.
        EXPECT_TRUE(slurp(target) == (c.code == 0 ? contents : old_contents))
            << c.name << ": " << (c.code == 0 ? "not written" : "the old file changed");
        EXPECT_EQ(entries(locked.folder), 1u) << c.name;
    }
    // After the rows that could run: a failure among them still fails the test.
    if (!skipped.empty()) GTEST_SKIP() << "rows skipped:" << skipped;
}

TEST(AtomicWrite, SetGroupIdFolderKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "a folder of another group needs root to set up";
    ScratchDir base;
    ::chmod(base.path().c_str(), 0755);
    struct Case {
        const char* name;
        gid_t folder_group;  // the group a new file in the folder takes
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool by_user;  // saved by the unprivileged user, else by root
    };
    const Case cases[] = {
        {"root_file", 65534, 0, 0, 0640, false},
        {"own_file", 0, 65534, 65534, 0640, true},
        // Its owner cannot be given by the user: written in place, which keeps it.
        {"colleague_file", 65534, 0, 0, 0666, true},
    };
    for (const auto& c : cases) {
        const fs::path folder = base.path() / c.name;
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), 0, c.folder_group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02777), 0);
        const fs::path target = folder / "doc.tmlc";
        spit(target, "old contents");
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);

        auto save = [&] {
            auto written = write_file_atomic(target, "saved");
            return exit_status_of(written);
        };
        EXPECT_EQ(c.by_user ? as_unprivileged(save) : save(), 0) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner) << c.name;
        EXPECT_EQ(st.st_gid, c.group) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(slurp(target), "saved") << c.name;
        EXPECT_EQ(entries(folder), 1u) << c.name;
    }
}

TEST(AtomicWrite, RealFolderRefusalsAndOwnership) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    ScratchDir base;
    ::chmod(base.path().c_str(), 0755);
    struct stat st {};

    // A folder the user may not write to, holding a file the user may write.
    const fs::path locked = base.path() / "locked";
    fs::create_directory(locked);
    spit(locked / "doc.tmlc", "old contents");
    if (root) {
        ASSERT_EQ(::chown((locked / "doc.tmlc").c_str(), user, 65534), 0);
    }
    ::chmod(locked.c_str(), 0555);
    EXPECT_EQ(as_unprivileged([&] {
                  auto written = write_file_atomic(locked / "doc.tmlc", "saved");
                  return exit_status_of(written);
              }),
              0);
    EXPECT_EQ(slurp(locked / "doc.tmlc"), "saved");
    ::stat((locked / "doc.tmlc").c_str(), &st);
    EXPECT_EQ(st.st_uid, user);
    EXPECT_EQ(entries(locked), 1u);
    // A new file cannot be made there at all.
    EXPECT_EQ(as_unprivileged([&] {
                  auto written = write_file_atomic(locked / "new.tmlc", "x");
                  return written ? 0 : written.error().code;
              }),
              EACCES);
    ::chmod(locked.c_str(), 0755);

    if (!root) GTEST_SKIP() << "another user's file needs root to set up";

    // A sticky folder: the temporary file is made, but may not replace a file of another user.
    const fs::path sticky = base.path() / "sticky";
    fs::create_directory(sticky);
    ::chmod(sticky.c_str(), 01777);
    spit(sticky / "shared.tmlc", "old contents");
    ::chmod((sticky / "shared.tmlc").c_str(), 0666);
    EXPECT_EQ(as_unprivileged([&] {
                  auto written = write_file_atomic(sticky / "shared.tmlc", "saved");
                  return exit_status_of(written);
              }),
              0);
    EXPECT_EQ(slurp(sticky / "shared.tmlc"), "saved");
    ::stat((sticky / "shared.tmlc").c_str(), &st);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(entries(sticky), 1u);

    // Root saving a user's file keeps its owner and group.
    const fs::path theirs = base.path() / "theirs.tmlc";
    spit(theirs, "old");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(write_file_atomic(theirs, "saved by root"));
    ::stat(theirs.c_str(), &st);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

TEST(PathMissing, OnlyAbsentPathsCount) {
    ScratchDir dir;
    spit(dir.path() / "f", "x");
    EXPECT_FALSE(path_is_missing(dir.path() / "f"));
    EXPECT_FALSE(path_is_missing(dir.path()));
    EXPECT_TRUE(path_is_missing(dir.path() / "gone"));
    EXPECT_TRUE(path_is_missing(dir.path() / "f" / "below_a_file"));
    EXPECT_TRUE(path_is_missing(fs::path(std::string(dir.path() / "f") + std::string("\0x", 2))));
    fs::create_symlink("loop", dir.path() / "loop");
    EXPECT_FALSE(path_is_missing(dir.path() / "loop"));  // ELOOP: unreadable, not known to be gone
}

TEST(SamePath, ComparesComponents) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"/a/b/c.tmlc", "/a/b/c.tmlc", true},
        {"/a//b/c.tmlc", "/a/b/c.tmlc", true},
        {"/a/b/", "/a/b", true},
        {"/a/./b", "/a/b", true},
        {"//a/b", "/a/b", true},
        {"a/b", "a//b/.", true},
        {"./a", "./a", true},
        {"./a", "a", false},       // a leading "." counts
        {"/a/../b", "/b", false},  // no ".." resolution
        {"/A/b", "/a/b", false},   // no case folding
        {"a/b", "/a/b", false},    // relative against absolute
        {"/a/b", "/a/b/c", false},
        {"/", "/", true},
        {"/", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(same_path(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(UserConfigDir, FollowsTheXdgRule) {
    struct Case {
        const char* home;
        const char* xdg;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/home/u", "/cfg", fs::path("/cfg/tumlet")},
        {"/home/u", nullptr, fs::path("/home/u/.config/tumlet")},
        {"/home/u", "", fs::path("/home/u/.config/tumlet")},
        {"/home/u", "relative/cfg", fs::path("/home/u/.config/tumlet")},  // a relative value is ignored
    };
    for (const auto& c : cases) {
        ScopedEnv home("HOME", c.home), xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(user_config_dir("tumlet"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(AtomicWrite, LongestNamesFitTheTemporaryName) {
    ScratchDir dir;
    for (size_t length : {242u, 255u}) {
        const fs::path target = dir.path() / std::string(length, 'n');
        ASSERT_TRUE(write_file_atomic(target, "first")) << length;
        ASSERT_TRUE(write_file_atomic(target, "second")) << length;
        EXPECT_EQ(slurp(target), "second");
    }
    EXPECT_EQ(entries(dir.path()), 2u);
}

TEST(FileReplacement, FileWrittenByNameTakesTheOldModeAndAnUncommittedOneVanishes) {
    ScratchDir dir;
    const fs::path target = dir.path() / "report.pdf";
    spit(target, "old");
    ::chmod(target.c_str(), 0640);
    {
        auto r = FileReplacement::begin(target, ".pdf");
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_EQ(r->temporary_path().parent_path(), dir.path());
        EXPECT_EQ(r->temporary_path().extension(), ".pdf");
        EXPECT_EQ(mode_of(r->temporary_path()), 0600u);  // private until it is complete
        ASSERT_TRUE(r->close_descriptor());
        spit(r->temporary_path(), "written by another program");
        ASSERT_TRUE(r->commit(InPlace::refused));
    }
    EXPECT_EQ(slurp(target), "written by another program");
    EXPECT_EQ(mode_of(target), 0640u);
    {
        auto r = FileReplacement::begin(target);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->write("never committed"));
    }
    EXPECT_EQ(slurp(target), "written by another program");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(FileReplacement, StrictReplacementNeverWritesInPlace) {
    const bool root = ::geteuid() == 0;
    ScratchDir base;
    ::chmod(base.path().c_str(), 0755);

    // A folder refusing the new file: refused at the start, before any work is done.
    const fs::path locked = base.path() / "locked";
    fs::create_directory(locked);
    spit(locked / "tumlet", "old program");
    if (root) {
        ASSERT_EQ(::chown((locked / "tumlet").c_str(), 65534, 65534), 0);
    }
    ::chmod(locked.c_str(), 0555);
    EXPECT_EQ(as_unprivileged([&] {
                  auto r = FileReplacement::begin(locked / "tumlet");
                  return r ? 0 : (writable_in_place(r.error(), locked / "tumlet") ? r.error().code : 99);
              }),
              EACCES);
    ::chmod(locked.c_str(), 0755);

    if (!root) GTEST_SKIP() << "another user's file needs root to set up";
    // A sticky folder: the new file is made, but another user's file may not be replaced.
    const fs::path sticky = base.path() / "sticky";
    fs::create_directory(sticky);
    ::chmod(sticky.c_str(), 01777);
    spit(sticky / "tumlet", "old program");
    ::chmod((sticky / "tumlet").c_str(), 0777);
    EXPECT_EQ(as_unprivileged([&] {
                  auto r = FileReplacement::begin(sticky / "tumlet");
                  if (!r) return 98;
                  if (!r->write("new program")) return 97;
                  auto done = r->commit(InPlace::refused);
                  return done ? 0 : done.error().code;
              }),
              EPERM);
    EXPECT_EQ(slurp(sticky / "tumlet"), "old program");
    EXPECT_EQ(entries(sticky), 1u);
}
