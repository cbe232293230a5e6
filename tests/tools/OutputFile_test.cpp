// OutputFile and writePng: a written file is whole at its path, or it is not
// there (nor any temporary file) and one line says why. The tools' own
// failure runs (read-only folder, file-size limit) are the write_failure entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "Png.h"
#include "System.h"
#include "platform/TARGET.h"

namespace praxi {
namespace {

namespace fs = std::filesystem;

// A fresh folder per case: ctest runs the cases side by side.
class OutputFileWrites : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir =
        fs::path(testing::TempDir()) / ("praxi_outputfile_" + std::to_string(system::processId()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename().string());
    return found;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  fs::path dir;
};

TEST_F(OutputFileWrites, TheFileAppearsOnlyAtCommitAndNoTemporaryStays) {
  const fs::path target = dir / "out.bin";
  OutputFile out(target.string());
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(fs::path(out.path()).parent_path(), dir);  // same folder, so the rename cannot cross filesystems
  ASSERT_TRUE(out.write("whole", 5));
  EXPECT_FALSE(fs::exists(target));
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(read(target), "whole");
  EXPECT_EQ(names(), std::vector<std::string>{"out.bin"});
  EXPECT_FALSE(out.commit());  // once only
}

// Bytes as given (no "\r" before a "\n"), over the file that was there.
TEST_F(OutputFileWrites, CommitReplacesAnOldFileWithTheBytesWritten) {
  const fs::path target = dir / "out.bin";
  put(target, "old");
  OutputFile out(target.string());
  ASSERT_TRUE(out.write("a\nb\n", 4));
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(read(target), "a\nb\n");
  EXPECT_EQ(names(), std::vector<std::string>{"out.bin"});
}

TEST_F(OutputFileWrites, AnUncommittedFileLeavesTheOldOneAsItWas) {
  const fs::path target = dir / "out.bin";
  put(target, "old");
  {
    OutputFile out(target.string());
    ASSERT_TRUE(out.write("half", 4));
  }  // dropped, as on an early return
  EXPECT_EQ(read(target), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"out.bin"});
}

TEST_F(OutputFileWrites, AWriterWithItsOwnHandleCommitsByRename) {
  const fs::path target = dir / "own.bin";
  OutputFile out(target.string());
  std::FILE* own = std::fopen(out.path().c_str(), "wb");
  ASSERT_NE(own, nullptr);
  std::fputs("theirs", own);
  ASSERT_EQ(std::fclose(own), 0);
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(read(target), "theirs");
  EXPECT_EQ(names(), std::vector<std::string>{"own.bin"});
}

TEST_F(OutputFileWrites, AWriterThatFailsReportsOneLineAndLeavesNothing) {
  const fs::path target = dir / "own.bin";
  OutputFile out(target.string());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(out.fail("encoder gave up"));
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot write " + target.string() + ": encoder gave up\n");
  EXPECT_TRUE(names().empty());
}

// Each bad target: no success, one line naming the path and the reason, and
// nothing left in the folder but what was there before.
TEST_F(OutputFileWrites, BadTargetsFailWithOneLineAndLeaveNoFile) {
  fs::create_directory(dir / "sub");
  struct Case {
    std::string target;
    std::string reason;
  };
  std::vector<Case> cases = {
      {(dir / "missing" / "x.png").string(), "No such file or directory"},
      {(dir / "sub").string(), "Is a directory"},
  };
  if constexpr (!TARGET_WINDOWS) {  // Windows has no full device
    fs::create_symlink("/dev/full", dir / "full.png");
    cases.push_back(
        {(dir / "full.png").string(), "No space left on device"});  // a device is written in place, not replaced
    cases.push_back({"/dev/full", "No space left on device"});
  }
  const size_t there = names().size();
  const std::vector<uint32_t> pixels(64 * 64, 0x123456);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writePng(c.target, 64, 64, pixels.data()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot write " + c.target + ": " + c.reason + "\n");
    EXPECT_EQ(names().size(), there);
    if constexpr (!TARGET_WINDOWS) {
      EXPECT_TRUE(fs::is_symlink(dir / "full.png"));
    }
  }
}

TEST_F(OutputFileWrites, WritePngWritesAWholePng) {
  const fs::path target = dir / "a.png";
  const std::vector<uint32_t> pixels(16 * 8, 0xFF8000);
  ASSERT_TRUE(writePng(target.string(), 16, 8, pixels.data()));
  const std::string bytes = read(target);
  ASSERT_GT(bytes.size(), 8u + 12u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");  // the end chunk, then its CRC
  EXPECT_EQ(names(), std::vector<std::string>{"a.png"});
}

}  // namespace
}  // namespace praxi
