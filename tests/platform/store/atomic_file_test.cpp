// Whole-file writes: a write that fails for want of room leaves the old file and names it.
#include "platform/store/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace ulvo {
namespace {

// A disk that fills up during the write: the child may write files of at most a few bytes.
TEST(AtomicFileTest, AFullDiskKeepsTheOldFileAndTheReasonNamesItNotTheTemporaryOne) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ulvo-atomic-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "SAVEDATA.save";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // past the limit, write() fails with EFBIG instead
        const rlimit small{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string reason;
        const bool written = WriteFileAtomically(file, std::string(4096, 'n'), &reason);
        const std::string report = (written ? "written" : reason);
        (void)!::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string reason;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);

    EXPECT_EQ(reason, "cannot write " + file.string() + ": File too large");
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo
