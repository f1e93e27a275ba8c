#include "Output.h"
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <stdexcept>
#include <vector>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

std::runtime_error cannotWrite(const QString& name, int error)
{
    return std::runtime_error(QStringLiteral("cannot write %1: %2").arg(name, systemError(error)).toStdString());
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The file a chain of symbolic links ends at (which may not exist yet), so
// that the link itself stays and its target is written. `openFile` tells
// whether the chain went through /proc's links to a file a process holds open
// (/dev/stdout, /dev/fd/1): such a file has no path of its own to replace.
QString followLinks(const QString& path, bool* openFile)
{
    QString target = path;
    for (int depth = 0; depth < 40; ++depth) {
        if (char* folder = ::realpath(encoded(folderOf(target)).constData(), nullptr)) {
            *openFile = *openFile || qstrncmp(folder, "/proc/", 6) == 0;
            std::free(folder);
        }
        struct stat info {};
        if (::lstat(encoded(target).constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        char buffer[4096];
        const ssize_t length = ::readlink(encoded(target).constData(), buffer, sizeof buffer - 1);
        if (length < 0) throw cannotWrite(path, errno);
        const QString next = QFile::decodeName(QByteArray(buffer, length));
        const qsizetype slash = target.lastIndexOf('/');
        target = next.startsWith('/') || slash < 0 ? next : target.left(slash + 1) + next;
    }
    throw cannotWrite(path, ELOOP);
}

std::runtime_error cannotReplace(const QString& path, const QString& why)
{
    return std::runtime_error(
        QStringLiteral("cannot replace %1: %2; nothing was written").arg(path, why).toStdString());
}

// The file's ACLs and other extended attributes go over to the file that
// replaces it; one that cannot (a label only a privileged process may set)
// refuses the replacement rather than hand back a file with less on it.
void copyExtendedAttributes(const QByteArray& from, int to, const QString& path)
{
    const auto list = [&](std::vector<char>& names) { return ::listxattr(from.constData(), names.data(), names.size()); };
    std::vector<char> names;
    ssize_t size = list(names);
    if (size < 0 && (errno == ENOTSUP || errno == ENOSYS)) return;  // a file system without them
    if (size < 0) throw cannotWrite(path, errno);
    names.resize(size_t(size));
    if (size > 0 && (size = list(names)) < 0) throw cannotWrite(path, errno);
    for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        std::vector<char> value(size_t(std::max<ssize_t>(::getxattr(from.constData(), name, nullptr, 0), 0)));
        const ssize_t length = ::getxattr(from.constData(), name, value.data(), value.size());
        if (length < 0) throw cannotWrite(path, errno);
        if (::fsetxattr(to, name, value.data(), size_t(length), 0) != 0)
            throw cannotReplace(path, QStringLiteral("its attribute %1 could not be given to the new file (%2)")
                                          .arg(QString::fromUtf8(name), systemError(errno)));
    }
}

QString temporaryName(const QString& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

}  // namespace

QString systemError(int error)
{
    static const locale_t untranslated = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return QString::fromLocal8Bit(untranslated ? ::strerror_l(error, untranslated) : std::strerror(error));
}

struct Output::Replacement {
    QString target;  // where the file goes at commit
    QString named;   // a temporary file that has a name (no O_TMPFILE): removed unless committed
};

Output::Output(QString name, int fd, bool ownsFd) : name_(std::move(name)), fd_(fd), ownsFd_(ownsFd)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    buffer_.reserve(kBufferSize);
}

Output::~Output()
{
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
    if (replacement_ && !replacement_->named.isEmpty()) ::unlink(encoded(replacement_->named).constData());
}

std::unique_ptr<Output> Output::standardOutput()
{
    return std::unique_ptr<Output>(new Output(QStringLiteral("the standard output"), STDOUT_FILENO, false));
}

std::unique_ptr<Output> Output::file(const QString& path)
{
    const QByteArray pathName = encoded(path);
    const auto inPlace = [&](int flags) {
        const int fd = ::open(pathName.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
        if (fd < 0) throw cannotWrite(path, errno);
        return std::unique_ptr<Output>(new Output(path, fd, true));
    };
    struct stat existing {};
    const bool exists = ::stat(pathName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) throw cannotWrite(path, errno);
    // A device, a FIFO, a socket (a pipe behind /dev/stdout too): written where
    // it is. Renaming a file over it would replace /dev/null for every other
    // program of the machine.
    if (exists && !S_ISREG(existing.st_mode)) return inPlace(0);

    // A regular file is replaced where it really is, so that a link stays a link;
    // a new one is made where a dangling link points. An open file reached
    // through /dev/stdout or /proc/…/fd is written after what it holds, as the
    // shell's ">" (which emptied it) or ">>" meant.
    bool openFile = false;
    const QString target = followLinks(path, &openFile);
    if (openFile) return inPlace(O_APPEND);
    const QByteArray targetName = encoded(target);
    // Replacing a file needs no right on the file itself, only on its folder:
    // a file the user may not write is not his to replace either.
    if (exists && ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0) throw cannotWrite(path, errno);
    // A file of several names (hard links) would keep the old bytes under the others.
    if (exists && existing.st_nlink > 1)
        throw cannotReplace(path, QStringLiteral("it has %1 names (hard links), which a new file would part")
                                      .arg(existing.st_nlink));

    auto replacement = std::make_unique<Replacement>();
    replacement->target = target;
    // Without a name until commit links it in: a killed process leaves nothing.
    int fd = ::open(encoded(folderOf(target)).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        replacement->named = temporaryName(target);
        fd = ::open(encoded(replacement->named).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) replacement->named.clear();
    }
    if (fd < 0) throw cannotWrite(path, errno);
    std::unique_ptr<Output> output(new Output(path, fd, true));
    output->replacement_ = std::move(replacement);
    if (exists) {
        // The file goes back as it was: its owner and group, then its mode
        // (a change of owner clears the set-id bits).
        struct stat made {};
        if (::fstat(fd, &made) != 0) throw cannotWrite(path, errno);
        if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
            ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            throw cannotReplace(path, QStringLiteral("it belongs to user %1, group %2, and could not be given back to "
                                                     "them (%3)")
                                          .arg(existing.st_uid)
                                          .arg(existing.st_gid)
                                          .arg(systemError(errno)));
        if (::fchmod(fd, existing.st_mode & 07777) != 0) throw cannotWrite(path, errno);
        copyExtendedAttributes(targetName, fd, path);
    }
    return output;
}

qint64 Output::writeData(const char* data, qint64 size)
{
    if (error_) return -1;
    buffer_.append(data, qsizetype(size));
    if (buffer_.size() >= kBufferSize && !flushBuffer()) return -1;
    return size;
}

bool Output::flushBuffer()
{
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0 && !error_) {
        const ssize_t written = ::write(fd_, data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) error_ = errno;
        else if (written == 0) error_ = EIO;
        else {
            data += written;
            left -= written;
        }
    }
    buffer_.clear();
    return !error_;
}

void Output::fail(int error) const { throw cannotWrite(name_, error); }

void Output::put(const QByteArray& bytes)
{
    if (write(bytes) != bytes.size() || error_) fail(error_ ? error_ : EIO);
}

void Output::commit()
{
    if (!flushBuffer()) fail(error_);
    if (!replacement_) {
        // A file written in place reports a late failure (a full NFS disk, say) when closed.
        if (ownsFd_ && ::close(std::exchange(fd_, -1)) != 0) fail(errno);
        return;
    }
    if (::fsync(fd_) != 0) fail(errno);
    const QByteArray target = encoded(replacement_->target);
    if (replacement_->named.isEmpty()) {
        // Linked in under a passing name, then renamed over the target: a
        // reader sees the old file or the new one, never a part.
        const QByteArray fdPath = "/proc/self/fd/" + QByteArray::number(fd_);
        QString named;
        for (int attempt = 0; named.isEmpty(); ++attempt) {
            const QString candidate = temporaryName(replacement_->target);
            if (::linkat(AT_FDCWD, fdPath.constData(), AT_FDCWD, encoded(candidate).constData(), AT_SYMLINK_FOLLOW) == 0)
                named = candidate;
            else if (errno != EEXIST || attempt > 100) fail(errno);
        }
        replacement_->named = named;
    }
    if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
    if (::rename(encoded(replacement_->named).constData(), target.constData()) != 0) fail(errno);
    replacement_->named.clear();
}
