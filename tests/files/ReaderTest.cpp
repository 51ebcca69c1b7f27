// The bounded reader and the atomic writer on their own: links, special files, resources, caps, modes.
#include <gtest/gtest.h>

#include "FileFixtures.h"

#include "AtomicFile.h"

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <vector>
#include <sys/un.h>

using namespace filetest;
using platform::readRegularFile;
using platform::SymbolicLinks;
using platform::writeFileAtomically;

namespace {

// Runs the reader and the writer against real files, links, FIFOs, a socket and device nodes made
// in a temporary folder, which is new for each test because the test library builds a fresh
// fixture every time. The reader test compares answers against a table, with each read in a child
// process. The writer tests also look at what is left on disk: the node at the path, the files
// that links point to, and stray entries in the folder. Device nodes need root, so that test is
// skipped for other users.
class Files : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on paths built
    // from a folder that was not made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Files, ReaderTakesRegularFilesWithinTheCapOnly)
{
    ASSERT_TRUE(writeBytes(at("doc"), "twelve bytes"));
    ASSERT_TRUE(writeBytes(at("empty"), QByteArray()));
    ASSERT_TRUE(QFile::link(at("doc"), at("link")));
    // The call makes a symbolic link and does not need its target to exist, which is how a
    // dangling one is made.
    ASSERT_TRUE(QFile::link(at("missing"), at("dangling")));
    // The FIFO has no writer, so a plain blocking open for reading would wait here until the
    // child's alarm.
    ASSERT_EQ(::mkfifo(native(at("fifo")).constData(), 0600), 0);
    // A socket, bound where a document would be.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = native(at("socket"));
    // Strictly less leaves room for the closing zero byte, which the zeroed address already holds
    // after the copied path.
    ASSERT_LT(size_t(socketPath.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    // With twelve bytes on disk, a cap of 12 gives the content and 11 gives nothing, not the first
    // eleven bytes. The name with a NUL would be cut to "doc" by a C call, and that file exists,
    // so a reader that did not check the name would wrongly answer its content.
    const struct {
        const char* name;
        QString path;
        qint64 cap;
        SymbolicLinks links;
        // No value means refused. That differs from an empty array, which is the right answer for
        // the empty file.
        std::optional<QByteArray> content;
    } cases[] = {
        {"regular file", at("doc"), 100, SymbolicLinks::Follow, QByteArray("twelve bytes")},
        {"exactly the cap", at("doc"), 12, SymbolicLinks::Follow, QByteArray("twelve bytes")},
        {"one byte over the cap", at("doc"), 11, SymbolicLinks::Follow, std::nullopt},
        {"empty file", at("empty"), 0, SymbolicLinks::Follow, QByteArray()},
        {"link followed", at("link"), 100, SymbolicLinks::Follow, QByteArray("twelve bytes")},
        {"link refused", at("link"), 100, SymbolicLinks::Refuse, std::nullopt},
        {"dangling link", at("dangling"), 100, SymbolicLinks::Follow, std::nullopt},
        {"missing", at("missing"), 100, SymbolicLinks::Follow, std::nullopt},
        {"folder", dir.path(), 100, SymbolicLinks::Follow, std::nullopt},
        {"FIFO", at("fifo"), 100, SymbolicLinks::Follow, std::nullopt},
        {"socket", at("socket"), 100, SymbolicLinks::Follow, std::nullopt},
        {"character device", "/dev/zero", 100, SymbolicLinks::Follow, std::nullopt},
        {"name with a NUL", at("doc") + QChar(0) + "x", 100, SymbolicLinks::Follow, std::nullopt},
        {"empty path", QString(), 100, SymbolicLinks::Follow, std::nullopt},
        {"compiled-in resource", ":/Info.plist", 1 << 20, SymbolicLinks::Follow, readBytes(":/Info.plist")},
        {"compiled-in resource over the cap", ":/Info.plist", 10, SymbolicLinks::Follow, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The child gets the table through fork and sends back just an exit code: 0 for the
        // expected answer, 1 for another one. A read that blocks shows up as a signal instead.
        const ChildOutcome outcome = runInChild([&] { return readRegularFile(c.path, c.cap, c.links) == c.content ? 0 : 1; });
        EXPECT_TRUE(outcome.exitedWith(0)) << "exit " << outcome.exitCode << ", signal " << outcome.signal;
    }
    ::close(sock);
}

// The link cases point at "target" and "folder", which are checked after the loop: a writer that
// followed a link would change the first or leave a file in the second.
TEST_F(Files, WriterPutsARegularFileAtThePathWhateverWasThere)
{
    ASSERT_TRUE(writeBytes(at("target"), "precious"));
    ASSERT_TRUE(QDir().mkpath(at("folder")));
    const struct {
        const char* name;
        void (*make)(const QString& path, const QString& base);
    } cases[] = {
        {"nothing", [](const QString&, const QString&) {}},
        {"regular file", [](const QString& p, const QString&) { writeBytes(p, "old"); }},
        {"link to a file", [](const QString& p, const QString& base) { QFile::link(base + "/target", p); }},
        {"link to a folder", [](const QString& p, const QString& base) { QFile::link(base + "/folder", p); }},
        {"dangling link", [](const QString& p, const QString& base) { QFile::link(base + "/nowhere", p); }},
        {"FIFO", [](const QString& p, const QString&) { ::mkfifo(native(p).constData(), 0600); }},
        {"link to a device", [](const QString& p, const QString&) { QFile::link("/dev/null", p); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name for every case, so that none meets the file an earlier one left.
        const QString path = at(QStringLiteral("case%1").arg(++n));
        c.make(path, dir.path());
        // In a child: a writer that opened the FIFO would wait there for a reader.
        const ChildOutcome outcome = runInChild([&] { return writeFileAtomically(path, "new content") ? 0 : 1; });
        ASSERT_TRUE(outcome.exitedWith(0)) << "exit " << outcome.exitCode << ", signal " << outcome.signal;
        // This check does not follow links, so it catches a link left in place; reading the bytes
        // alone would pass through it.
        EXPECT_TRUE(isRegularFile(path));
        EXPECT_EQ(readBytes(path), QByteArray("new content"));
    }
    EXPECT_EQ(readBytes(at("target")), QByteArray("precious"));
    EXPECT_TRUE(entries(at("folder")).isEmpty());
}

// A device at the path belongs to everything else on the machine: the write is refused at once and
// the node stays (renaming over /dev/null as root would put a file there). Only root can make one.
TEST_F(Files, WriterLeavesDevicesAlone)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    for (const mode_t type : {mode_t(S_IFCHR), mode_t(S_IFBLK)}) {
        const QString path = at(type == S_IFCHR ? "character device" : "block device");
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(::mknod(native(path).constData(), type | 0600, ::makedev(1, 3)), 0) << std::strerror(errno);
        EXPECT_FALSE(writeFileAtomically(path, "new content"));
        struct stat st {};
        ASSERT_EQ(::lstat(native(path).constData(), &st), 0);
        // Type and device number together show that the node is still the one made above, not a
        // file or another device put in its place.
        EXPECT_EQ(st.st_mode & S_IFMT, type);
        EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
    }
    EXPECT_EQ(entries(dir.path()).size(), 2); // no temporary file left
}

TEST_F(Files, WriterRefusesWhatCannotBecomeAFileAndChangesNothing)
{
    ASSERT_TRUE(QDir().mkpath(at("folder/inside")));
    ASSERT_TRUE(writeBytes(at("file"), "keep"));
    // These fail for different reasons: no name, a folder in the way, a missing parent, a parent
    // that is a file, a read-only resource, and a NUL in the name. Cut at the NUL, the last would
    // become "doc", which would then show up in the listing below.
    const QString refused[] = {
        QString(), at("folder"), at("missing folder/doc"), at("file/doc"), ":/Info.plist", at("doc") + QChar(0) + "x",
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(writeFileAtomically(path, "data"));
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{"file", "folder"}));
    EXPECT_EQ(entries(at("folder")), QStringList{"inside"});
    EXPECT_EQ(readBytes(at("file")), QByteArray("keep"));
}

TEST_F(Files, NewFilesTakeTheUmaskAndReplacedOnesKeepTheirMode)
{
    // A new file under umask 022 gets 0666 less 022, so 0644. In the fourth row umask 077 would
    // cut 0664 down to 0600, so the earlier mode has to be set regardless of the umask. The last
    // row replaces a file that its owner may not write.
    const struct {
        mode_t umask;
        mode_t earlier; // 0: no earlier file
        mode_t expected;
    } cases[] = {
        {022, 0, 0644}, {077, 0, 0600}, {022, 0600, 0600}, {077, 0664, 0664}, {022, 0444, 0444},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << ", earlier " << c.earlier);
        const QString path = at(QStringLiteral("mode%1").arg(++n));
        if (c.earlier) {
            ASSERT_TRUE(writeBytes(path, "old"));
            // The mode is set explicitly because chmod ignores the umask, while the mode
            // writeBytes creates with depends on it.
            ASSERT_EQ(::chmod(native(path).constData(), c.earlier), 0);
        }
        // The umask belongs to the whole process. It is put back before the result is asserted,
        // since a failed assertion leaves the test and would pass the changed umask on to later
        // ones.
        const mode_t previous = ::umask(c.umask);
        const bool written = writeFileAtomically(path, "new");
        ::umask(previous);
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(native(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
}
