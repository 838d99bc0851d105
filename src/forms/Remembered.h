// What the program remembers from one start to the next, in its settings file in the desktop's
// configuration folder ($XDG_CONFIG_HOME/Brenvale/Brenvale.conf, by the names the shell gives the
// application): where the details window stood and whether it was open, the folders last opened
// from and saved to, the report format last chosen and the recent data files. The main window
// remembers nothing: it always starts with empty fields, 2 groups, at its designed place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TFolder { Open, Save };

// The folder a data file was last opened from, or a report or data last saved to; empty before
// the first time.
QString RememberedFolder(TFolder folder);
// Remembers the folder that holds file.
void RememberFolderOf(TFolder folder, const QString& file);

// The report format last saved, PDF before the first report.
enum class TReportFormat { Pdf, Html };
TReportFormat RememberedReportFormat();
void RememberReportFormat(TReportFormat format);

// The details window's geometry as QWidget::saveGeometry() gives it; empty before it first closed.
QByteArray RememberedDetailsGeometry();
void RememberDetailsGeometry(const QByteArray& geometry);
// Whether the details window was open when the program last ended.
bool DetailsWereOpen();
void RememberDetailsOpen(bool open);

// The most data files "Open recent" lists.
inline constexpr qsizetype MaxRecentFiles = 8;

// The recent data files by their absolute paths, the last opened first.
QStringList RecentFiles();
// The list with path first, an earlier entry of it gone, at most MaxRecentFiles long.
//   {"/b", "/a"} + "/a" -> {"/a", "/b"};  eight files + a ninth -> the ninth and seven
QStringList WithRecentFile(QStringList files, const QString& path);
void NoteRecentFile(const QString& path);
void ForgetRecentFile(const QString& path);
void ClearRecentFiles();
