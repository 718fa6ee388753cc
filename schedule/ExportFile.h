#pragma once
// A file written whole or not at all. The bytes go to a new file beside the
// destination (QSaveFile), which takes the destination's place only once it is
// complete and on the disk. A failure, a cancel or the program ending before
// Commit() leaves the destination exactly as it was. On Linux the new file is
// a nameless one where the filesystem has them, so not even a crash leaves it
// behind; where it has not (FUSE: sshfs, ntfs-3g disks, GVFS) it is named
// NAME.XXXXXX (six letters), and a crash or a kill leaves it, cut off, beside
// the destination. Open() removes such files of the same destination that
// were last written before this program started and begin as an export of
// ours (CSV, PDF, SVG, PNG) or are empty.
//
// A QIODevice itself, so that QPdfWriter can write through it too: every
// write is carried out in full or fails (QSaveFile reports a write cut short
// by a file-size limit as a success and would commit the stump).

#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace jorvane::schedule {

class ExportFile : public QIODevice {
  Q_OBJECT

 public:
  explicit ExportFile(const QString& path, QObject* parent = nullptr);
  ~ExportFile() override;

  const QString& Path() const { return path_; }

  // Opens for writing; false when the destination cannot be written.
  bool Open();
  // Replaces the destination by what was written; false, the destination
  // untouched, when anything failed.
  bool Commit();
  // Drops what was written.
  void Cancel();

  // Why the file could not be saved, for the user:
  //   无法保存文件“/home/u/a.csv”：磁盘空间不足。原有的文件保持原样。
  // Empty while nothing failed.
  QString Failure() const;
  // What a cancel left, for the user, from whether the destination existed
  // when the file was opened:
  //   导出已取消，文件“/home/u/a.csv”保持原样。 / 导出已取消，没有创建文件“…”。
  QString CancelledText() const;

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Fail();

  QString path_;
  QSaveFile file_;
  bool existed_ = false;
  QString systemError_;  // the system's words for the first failure
  bool failed_ = false;
  qint64 written_ = 0;
  qint64 flushed_ = 0;  // handed to the disk so far
};

}  // namespace jorvane::schedule
