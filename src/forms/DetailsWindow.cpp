#include "DetailsWindow.h"

#include "MenuKey.h"
#include "Remembered.h"
#include "ScreenFit.h"

#include <inference.h>
#include <numbers.h>
#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <report.h>
#include <shell.h>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Fills a read-only table; each cell's accessible description names its row and column, so a
// screen reader that reads a cell alone still says what the number is. A row's reason why it has
// no numbers spans the cells it stands for. Up to `shownRows` rows are shown at once (all for 0),
// the rest reached by scrolling, which the arrow keys do.
void Fill(QTableWidget& widget, const brenvale::TTable& table, int shownRows = 0) {
    widget.clear();
    widget.clearSpans();
    widget.setColumnCount(static_cast<int>(table.columns.size()));
    widget.setRowCount(static_cast<int>(table.rows.size()));
    widget.setHorizontalHeaderLabels(table.columns);
    widget.setVerticalHeaderLabels(table.rows);
    for (int r = 0; r < widget.rowCount(); ++r) {
        const int reasonFrom = table.ReasonFrom(r);
        for (int c = 0; c < widget.columnCount(); ++c) {
            auto* item = new QTableWidgetItem(table.cells[static_cast<std::size_t>(r)][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == reasonFrom ? Qt::AlignLeft | Qt::AlignVCenter
                                                   : Qt::AlignRight | Qt::AlignVCenter);
            // A reason stands for the row's cells from its column on: the row names it.
            item->setData(Qt::AccessibleDescriptionRole,
                          c == reasonFrom && reasonFrom == 0
                              ? table.rows[r]
                              : table.rows[r] + QStringLiteral(", ") + table.columns[c]);
            widget.setItem(r, c, item);
        }
    }
    widget.resizeColumnsToContents();
    // A reason spans its cells only after the columns took the widths of the numbers, so that a
    // long reason widens no column of numbers.
    for (int r = 0; r < widget.rowCount(); ++r) {
        const int reasonFrom = table.ReasonFrom(r);
        if (reasonFrom >= 0 && reasonFrom + 1 < widget.columnCount()) {
            widget.setSpan(r, reasonFrom, 1, widget.columnCount() - reasonFrom);
        }
    }
    widget.resizeRowsToContents();
    int width = widget.verticalHeader()->sizeHint().width() + 2 * widget.frameWidth();
    for (int c = 0; c < widget.columnCount(); ++c) {
        width += widget.columnWidth(c);
    }
    // The widest reason, where it is wider than the columns it spans, widens the last of them.
    for (int r = 0; r < widget.rowCount(); ++r) {
        const int reasonFrom = table.ReasonFrom(r);
        if (reasonFrom < 0) {
            continue;
        }
        int spanned = 0;
        for (int c = reasonFrom; c < widget.columnCount(); ++c) {
            spanned += widget.columnWidth(c);
        }
        const int needed =
            widget.fontMetrics().horizontalAdvance(widget.item(r, reasonFrom)->text()) +
            2 * widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
        if (needed > spanned) {
            const int last = widget.columnCount() - 1;
            widget.setColumnWidth(last, widget.columnWidth(last) + needed - spanned);
            width += needed - spanned;
        }
    }
    const auto heightOf = [&widget](int rows) {
        int height = widget.horizontalHeader()->sizeHint().height() + 2 * widget.frameWidth();
        for (int r = 0; r < rows; ++r) {
            height += widget.rowHeight(r);
        }
        return height;
    };
    // As large as its cells, so that no cell hides behind a scroll bar; a table of more than
    // `shownRows` rows shows at least that many, and more where the window has room.
    const bool scrolls = shownRows > 0 && shownRows < widget.rowCount();
    widget.setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (scrolls) {
        width += widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        widget.setMinimumHeight(heightOf(shownRows));
        widget.setMaximumHeight(heightOf(widget.rowCount()));
    } else {
        widget.setFixedHeight(heightOf(widget.rowCount()));
    }
    widget.setMinimumWidth(width);
}

// The note of a GO that did not succeed: in red, dark on a light ground and light on a dark one,
// so that it reads as well in a dark theme.
void ColourNote(QLabel& note, const QPalette& window) {
    QPalette palette = note.palette();
    palette.setColor(QPalette::WindowText, window.color(QPalette::Window).lightness() < 128
                                               ? QColor(0xff, 0x8a, 0x80)
                                               : QColor(0xa0, 0x10, 0x10));
    note.setPalette(palette);
}

// Tukey's comparisons of ten groups are 45 rows: this many show, the rest scroll.
constexpr int TukeyShownRows = 10;

QTableWidget* NewTable(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrow keys move between its cells.
    table->setTabKeyNavigation(false);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return table;
}

} // namespace

TPlotView::TPlotView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Plot1"));
    setAccessibleName(QCoreApplication::translate("Plot", brenvale::PlotDescription));
    setMinimumSize(240, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPlotView::SetData(brenvale::TPlotData data) {
    data_ = std::move(data);
    update();
}

QSize TPlotView::sizeHint() const {
    return {480, 280};
}

brenvale::TPlotGeometry TPlotView::Geometry() const {
    const QRectF frame = QRectF(rect()).adjusted(6, 6, -6, -6);
    return brenvale::PlotGeometry(data_ ? *data_ : brenvale::TPlotData(), frame,
                                  QFontMetricsF(font(), this), brenvale::DecimalSeparator());
}

void TPlotView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const brenvale::TPlotColours colours = brenvale::ScreenColours(palette());
    painter.fillRect(rect(), colours.background);
    if (data_) {
        brenvale::DrawPlot(painter, Geometry(), colours);
    }
}

TDetailsWindow::TDetailsWindow(QWidget* owner, const QList<QAction*>& runActions, QAction* guide)
    : QWidget(owner, Qt::Window), runActions_(runActions), guide_(guide) {
    setObjectName(QStringLiteral("DetailsWindow1"));
    setWindowTitle(tr("Details of the last run"));
    setAccessibleName(windowTitle());
    addActions(runActions_);
    addAction(guide_);
    auto* close = new QAction(tr("Close"), this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    AddMenuKey(*this);
    // Beside the main window where the screen has room, else as close to it as it has.
    FitOnScreenWhenShown(*this);
}

TDetailsWindow::~TDetailsWindow() {
    // Open as the program ends, it is remembered as it stands; the open flag stays set.
    if (isVisible()) {
        RememberDetailsGeometry(saveGeometry());
    }
}

void TDetailsWindow::closeEvent(QCloseEvent* event) {
    RememberDetailsGeometry(saveGeometry());
    RememberDetailsOpen(false);
    QWidget::closeEvent(event);
}

void TDetailsWindow::Build() {
    if (VarianceTable1 != nullptr) {
        return;
    }
    Status1 = new QLabel(this);
    Status1->setObjectName(QStringLiteral("Status1"));
    Status1->setWordWrap(true);
    ColourNote(*Status1, palette());
    Status1->hide();
    // The run's precision warning, whole, as the report holds it.
    Warning1 = new QLabel(this);
    Warning1->setObjectName(QStringLiteral("Warning1"));
    Warning1->setWordWrap(true);
    Warning1->setTextFormat(Qt::PlainText);
    Warning1->hide();
    Summary1 = new QLabel(this);
    Summary1->setObjectName(QStringLiteral("Summary1"));
    Summary1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two pages: the analysis itself, and the tests on the data with the comparisons of the
    // groups, which a statistician asks for next.
    Tabs1 = new QTabWidget(this);
    Tabs1->setObjectName(QStringLiteral("Tabs1"));
    auto* analysis = new QWidget(Tabs1);
    analysis->setObjectName(QStringLiteral("AnalysisPage1"));
    analysis->setAccessibleName(tr("Analysis"));
    auto* tests = new QWidget(Tabs1);
    tests->setObjectName(QStringLiteral("TestsPage1"));
    tests->setAccessibleName(tr("Tests and comparisons"));
    // The four lines by the names statisticians give them, beside those of the values as typed
    // where single precision changed one.
    LinesTable1 = NewTable(QStringLiteral("LinesTable1"), tr("Result lines"), analysis);
    VarianceTable1 =
        NewTable(QStringLiteral("VarianceTable1"), tr("Analysis of variance"), analysis);
    GroupTable1 = NewTable(QStringLiteral("GroupTable1"), tr("Groups"), analysis);
    Plot1 = new TPlotView(analysis);
    EffectSizeTable1 = NewTable(QStringLiteral("EffectSizeTable1"), tr("Effect sizes"), tests);
    TestTable1 =
        NewTable(QStringLiteral("TestTable1"), tr("Tests: Levene, Welch, Kruskal–Wallis"), tests);
    TukeyTable1 = NewTable(QStringLiteral("TukeyTable1"),
                           tr("Tukey's comparisons of every pair of groups"), tests);

    auto* buttons = new QHBoxLayout;
    // The saving and printing first, as the results menu has them; copying last.
    QList<QAction*> buttonActions = runActions_.mid(1);
    buttonActions.append(runActions_.front());
    for (QAction* action : buttonActions) {
        auto* button = new QPushButton(action->text(), this);
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(closeButton);

    // Each table under its caption, whose access key takes the focus to it.
    const auto addTables = [](QWidget* page,
                              std::initializer_list<std::pair<QString, QTableWidget*>> tables) {
        auto* layout = new QVBoxLayout(page);
        // The page's frame is margin enough on its sides.
        layout->setContentsMargins(4, 6, 4, 4);
        for (auto [caption, table] : tables) {
            auto* label = new QLabel(caption, page);
            label->setBuddy(table);
            layout->addWidget(label);
            layout->addWidget(table);
        }
        return layout;
    };
    addTables(analysis, {{tr("&Result lines"), LinesTable1},
                         {tr("&Analysis of variance"), VarianceTable1},
                         {tr("&Groups"), GroupTable1}})
        ->addWidget(Plot1, 1);
    addTables(tests, {{tr("&Effect sizes"), EffectSizeTable1},
                      {tr("Tests: Levene, &Welch, Kruskal–Wallis"), TestTable1},
                      {tr("Tu&key's comparisons of every pair of groups"), TukeyTable1}})
        ->addStretch(1);
    Tabs1->addTab(analysis, tr("Anal&ysis"));
    Tabs1->addTab(tests, tr("&Tests and comparisons"));
    // The pages' tables in the order they are read, then the buttons: Tab skips the page that is
    // not shown, Ctrl+Tab changes the page.
    QWidget* previous = Tabs1->tabBar();
    for (QWidget* next : std::initializer_list<QWidget*>{
             LinesTable1, VarianceTable1, GroupTable1, EffectSizeTable1, TestTable1, TukeyTable1}) {
        setTabOrder(previous, next);
        previous = next;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Status1);
    layout->addWidget(Warning1);
    layout->addWidget(Tabs1, 1);
    // Beside the pages' tabs, where it takes no line of its own.
    Tabs1->setCornerWidget(Summary1, Qt::TopRightCorner);
    layout->addLayout(buttons);
}

void TDetailsWindow::SetRun(std::shared_ptr<const brenvale::TRun> run) {
    run_ = std::move(run);
    stale_ = true;
    if (isVisible()) {
        Rebuild();
    } else if (!reopenAsked_ && run_) {
        // Asked at the first run, not at start-up, which need not read the settings for it. The
        // focus stays in the main window, where the GO came from.
        reopenAsked_ = true;
        if (DetailsWereOpen()) {
            Open(false);
        }
    }
}

void TDetailsWindow::NoteOutcome(const brenvale::TRunOutcome& outcome) {
    status_.clear();
    if (outcome.status != brenvale::TRunStatus::Succeeded) {
        // The error report's sentence, why in words, and what the values as typed give.
        status_ =
            (outcome.status == brenvale::TRunStatus::Refused ? tr("The last GO was refused: %1")
                                                             : tr("The last GO failed: %1"))
                .arg(Text(outcome.message));
        // Sentences one after another; the first refusal's ends without a stop of its own.
        const auto addSentence = [this](const QString& sentence) {
            if (!status_.endsWith(QLatin1Char('.')) && !status_.endsWith(QLatin1Char('!'))) {
                status_ += QLatin1Char('.');
            }
            status_ += QLatin1Char(' ') + sentence;
        };
        for (const std::string& more : {outcome.reason, outcome.typedResult}) {
            if (!more.empty()) {
                addSentence(Text(more));
            }
        }
        if (run_) {
            addSentence(tr("Shown: the last successful run."));
        }
    }
    if (Status1 != nullptr) {
        ShowStatus();
    }
}

void TDetailsWindow::ShowStatus() {
    Status1->setText(status_);
    Status1->setAccessibleName(status_);
    Status1->setVisible(!status_.isEmpty());
}

void TDetailsWindow::ShowDetails() {
    if (run_) {
        reopenAsked_ = true;
        Open(true);
    }
}

void TDetailsWindow::Open(bool activate) {
    if (!isVisible()) {
        if (!geometryRestored_) {
            geometryRestored_ = restoreGeometry(RememberedDetailsGeometry());
        }
        // Beside the main window the first time, so that it covers none of the results.
        if (parentWidget() != nullptr && !testAttribute(Qt::WA_Moved)) {
            const QRect owner = parentWidget()->frameGeometry();
            move(owner.right() + 12, owner.top());
        }
        // Made and filled before it is sized; the show that follows then finds nothing stale.
        Build();
        if (stale_) {
            Rebuild();
        }
        // The size the person gave it is kept; a longer table still enlarges it.
        if (!geometryRestored_) {
            adjustSize();
        }
        setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    if (activate) {
        raise();
        activateWindow();
        (Tabs1->currentIndex() == 0 ? VarianceTable1 : EffectSizeTable1)->setFocus();
    }
}

void TDetailsWindow::showEvent(QShowEvent* event) {
    RememberDetailsOpen(true);
    Build();
    if (stale_) {
        Rebuild();
    }
    QWidget::showEvent(event);
}

void TDetailsWindow::Rebuild() {
    stale_ = false;
    ShowStatus();
    if (!run_) {
        return;
    }
    const char separator = brenvale::DecimalSeparator();
    // A run holds more pairs than groups, and at least two groups, so the English says "pairs".
    const int pairs = static_cast<int>(run_->PairCount());
    Summary1->setText(tr("%n pairs in %1 groups", nullptr, pairs).arg(run_->groupCount));
    Warning1->setText(run_->warning.shown ? brenvale::PrecisionWarningLine(*run_) : QString());
    Warning1->setAccessibleName(Warning1->text());
    Warning1->setVisible(run_->warning.shown);
    // The tests are made here, when the window shows a run, never by GO itself.
    const brenvale::TInference inference = brenvale::Infer(*run_);
    Fill(*LinesTable1, brenvale::QtTable(brenvale::LinesTable(*run_, separator)));
    Fill(*VarianceTable1, brenvale::QtTable(brenvale::VarianceTable(*run_, separator)));
    Fill(*GroupTable1, brenvale::QtTable(brenvale::GroupTable(*run_, inference, separator)));
    Plot1->SetData(brenvale::PlotDataOf(*run_, inference));
    Fill(*EffectSizeTable1, brenvale::QtTable(brenvale::EffectSizeTable(inference, separator)));
    Fill(*TestTable1, brenvale::QtTable(brenvale::TestTable(inference, separator)));
    Fill(*TukeyTable1,
         brenvale::QtTable(brenvale::TukeyTable(inference, run_->groupCount, separator)),
         TukeyShownRows);
}

void TDetailsWindow::changeEvent(QEvent* event) {
    // The application reads the settings again before the windows hear of the change.
    if (event->type() == QEvent::LocaleChange) {
        SetRun(run_);
    }
    // The desktop's theme changed, from light to dark or back.
    if (event->type() == QEvent::PaletteChange && Status1 != nullptr) {
        ColourNote(*Status1, palette());
    }
    QWidget::changeEvent(event);
}

void TDetailsWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addActions(runActions_);
    menu.addSeparator();
    menu.addAction(guide_);
    menu.exec(event->globalPos());
}
