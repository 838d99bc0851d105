// The report of one run, on paper, in a PDF or in an HTML file: the date, the group count, n, the
// four result lines exactly as the window shows them, the precision warning when there is one,
// the table of the analysis of variance, the groups with the intervals of their means, the plot,
// the effect sizes, the tests on the data and Tukey's comparisons. Qt Gui only, so that the
// command line can write it too.
#pragma once

#include <QDateTime>
#include <QString>
#include <run.h>

class QIODevice;
class QPainter;
class QPagedPaintDevice;

namespace brenvale {

struct TReportInfo {
    QDateTime date;              // when the report was made
    char decimalSeparator = '.'; // of every number beyond the four lines
};

// The run's precision warning as the report and the details window show it, after its heading.
//   "Precision warning: Stored in single precision, the values lost digits that change ..."
QString PrecisionWarningLine(const TRun& run);

// Lays the report out on the painter's device, in 96 dots an inch scaled to the device's
// resolution, within `page` (device pixels): on one page where it fits, else on as many as it
// takes (a paged device's newPage()), each table whole on one of them. Returns the pages drawn.
// Ten groups take two A4 pages: Tukey's 45 comparisons on the second.
int PaintReport(QPainter& painter, const QRectF& page, const TRun& run, const TReportInfo& info);

// The report as an XHTML document (UTF-8), the plot as an embedded PNG.
QByteArray ReportHtml(const TRun& run, const TReportInfo& info);

// The report as a PDF of A4 pages, one where it fits, written to the open device.
void WriteReportPdf(QIODevice& device, const TRun& run, const TReportInfo& info);

// Whether a report of that name is a PDF: its name ends in ".pdf", in any case.
//   "r.PDF" -> true;  "r.html" -> false;  "r" -> false
bool IsPdfName(const QString& path);

// Writes the report to `path`: a PDF when IsPdfName, otherwise HTML.
// The file appears whole or not at all: it is written beside its place and renamed, so a failed
// save leaves an old file as it was. A target that exists and is no regular file (a device or a
// named pipe, after following links) is never replaced: it is written into, every write checked,
// and a pipe that nothing reads from is refused. Returns an empty string, or what went wrong in
// a sentence.
//   SaveReport("/tmp/r.pdf", run, info) -> "";  SaveReport("/no/such/r.pdf", ...) -> "The report
//   could not be saved to /no/such/r.pdf: No such file or directory"
QString SaveReport(const QString& path, const TRun& run, const TReportInfo& info);

// Writes DataCsvText to `path` in the same way.
QString SaveData(const QString& path, const TRun& run, char decimalSeparator);

} // namespace brenvale
