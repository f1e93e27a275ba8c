#pragma once
#include <QIODevice>
#include <QString>
#include <memory>

// Where a command's output goes: the standard output, or the file --output or
// --pdf names. Written as it comes, every write checked; a failure is an
// error in the system's own words ("cannot write FILE: No space left on
// device").
//
// A regular file (or none yet) is written under a temporary name in its folder
// and takes the target's place only at commit, whole, with the owner and mode
// the file had: a full disk or a killed process leaves the old file as it was,
// and a file whose owner could not be given back is not replaced at all.
// Anything else that exists (a device, a FIFO, a socket) is written in place,
// as the shell's ">" does. A symbolic link is followed, and stays a link.
class Output : public QIODevice {
public:
    static std::unique_ptr<Output> standardOutput();
    // Throws when the target cannot be opened or could not be replaced as it is.
    static std::unique_ptr<Output> file(const QString& path);
    ~Output() override;  // not committed: the temporary file goes, the target stays as it was

    // Writes all of `bytes`; throws when they, or anything before them, could
    // not be written.
    void put(const QByteArray& bytes);
    // Everything reached its target (and a regular file took its place);
    // throws otherwise, for this or for any earlier write.
    void commit();

    // The target as messages name it: the path, or "the standard output".
    const QString& name() const { return name_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    Output(QString name, int fd, bool ownsFd);
    bool flushBuffer();
    [[noreturn]] void fail(int error) const;

    QString name_;
    int fd_;
    bool ownsFd_;
    QByteArray buffer_;
    int error_ = 0;  // errno of the first write that failed
    // A regular file's replacement: the folder and the name it takes at commit.
    struct Replacement;
    std::unique_ptr<Replacement> replacement_;
};

// The C library's text for an errno, untranslated as the tool's own messages are.
QString systemError(int error);
