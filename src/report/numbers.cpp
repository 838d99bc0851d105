#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace brenvale {
namespace {

QString Separated(QString text, char decimalSeparator) {
    return text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

} // namespace

QString SampleText(float value, char decimalSeparator) {
    char digits[64];
    // Plain digits where they stay short, as people write such numbers; an exponent beyond.
    const float magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    const auto end = std::to_chars(digits, digits + sizeof digits, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific)
                         .ptr;
    return Separated(QString::fromLatin1(digits, end - digits), decimalSeparator);
}

QString WideText(Wide value, char decimalSeparator) {
    if (std::isnan(value)) {
        return QStringLiteral("—");
    }
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.6Lg", value);
    return Separated(QString::fromLatin1(digits), decimalSeparator);
}

QString ProbabilityText(double probability, char decimalSeparator) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.4g", probability);
    return Separated(QString::fromLatin1(digits), decimalSeparator);
}

QString WithSeparator(const std::string& text, char decimalSeparator) {
    return Separated(QString::fromStdString(text), decimalSeparator);
}

TTable VarianceTable(const TRun& run, char decimalSeparator) {
    const TDispersionDetails& d = run.details;
    const auto sample = [decimalSeparator](float value) {
        return SampleText(value, decimalSeparator);
    };
    TTable table;
    table.caption = QStringLiteral("Analysis of variance");
    table.columns = {QStringLiteral("Sum of squares"), QStringLiteral("Degrees of freedom"),
                     QStringLiteral("Mean square"), QStringLiteral("Ratio"),
                     QStringLiteral("Probability")};
    table.rows = {QStringLiteral("Between groups"), QStringLiteral("Within groups"),
                  QStringLiteral("Total")};
    table.cells = {{sample(d.SSF), QString::number(d.factorDegrees), sample(d.factorVariance),
                    WithSeparator(run.values[3], decimalSeparator),
                    ProbabilityText(run.probability, decimalSeparator)},
                   {sample(d.SSR), QString::number(d.residualDegrees), sample(d.residualVariance),
                    QString(), QString()},
                   {sample(d.SST), QString::number(d.factorDegrees + d.residualDegrees), QString(),
                    QString(), QString()}};
    return table;
}

TTable GroupTable(const TRun& run, char decimalSeparator) {
    const TDispersionDetails& d = run.details;
    const std::array<Wide, MaxGroups> deviations = GroupDeviations(run);
    // Where the comma is the decimal separator it cannot also part the bounds.
    const QString between = decimalSeparator == ',' ? QStringLiteral("; ") : QStringLiteral(", ");
    TTable table;
    table.caption = QStringLiteral("Groups");
    table.columns = {QStringLiteral("Interval"), QStringLiteral("n"), QStringLiteral("Mean"),
                     QStringLiteral("Standard deviation")};
    for (int g = 0; g < d.groupCount; ++g) {
        const TGroupDetails& group = d.group[static_cast<std::size_t>(g)];
        table.rows << QString::number(g + 1);
        // Half-open: a value on a bound belongs to the group on its right.
        table.cells.push_back(
            {QLatin1Char('[') + WideText(group.lower, decimalSeparator) + between +
                 WideText(group.upper, decimalSeparator) + QLatin1Char(')'),
             QString::number(group.n), SampleText(group.mean, decimalSeparator),
             WideText(deviations[static_cast<std::size_t>(g)], decimalSeparator)});
    }
    return table;
}

QString ResultsCopyText(const TRun& run, char decimalSeparator) {
    QStringList rows;
    for (std::size_t line = 0; line < run.values.size(); ++line) {
        const std::string_view name = ResultName(line);
        rows << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                    QLatin1Char('\t') + WithSeparator(run.values[line], decimalSeparator);
    }
    rows << QStringLiteral("Factor degrees of freedom\t%1").arg(run.details.factorDegrees)
         << QStringLiteral("Residual degrees of freedom\t%1").arg(run.details.residualDegrees)
         // A number, not the tooltip's "< 0.0001", so that the cell can be computed with.
         << QStringLiteral("Probability by chance\t") +
                ProbabilityText(run.probability, decimalSeparator);
    return rows.join(QLatin1Char('\n'));
}

QString DataCsvText(const TRun& run, char decimalSeparator) {
    const QChar field = decimalSeparator == ',' ? QLatin1Char(';') : QLatin1Char(',');
    QString text =
        QStringLiteral("Undependent factor") + field + QStringLiteral("Dependent factor\r\n");
    for (std::size_t j = 0; j < run.PairCount(); ++j) {
        text += SampleText(run.x[j], decimalSeparator) + field +
                SampleText(run.y[j], decimalSeparator) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace brenvale
