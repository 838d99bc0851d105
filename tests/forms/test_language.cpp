// The windows in the desktop's language: every caption, menu, message and table in Russian where
// the desktop's language is Russian, and exactly as written in English where it is English or a
// language the program has no translation for. The same program runs under each; the language
// it is to see is BRENVALE_TEST_LANGUAGE, "ru" or "en".

#include "window_test.h"

#include <about.h>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Anything but exactly "ru", an unset variable included, counts as English.
bool Russian() {
    return qgetenv("BRENVALE_TEST_LANGUAGE") == "ru";
}

// The text in the language the test runs under.
QString In(const char* english, const char* russian) {
    // The literals are taken as UTF-8, which the Cyrillic ones need.
    return QString::fromUtf8(Russian() ? russian : english);
}

// The same choice for whole lists, where order and length count in the comparison as well.
QStringList In(const QStringList& english, const QStringList& russian) {
    return Russian() ? russian : english;
}

void TypeFirstExample() {
    TypeLines(Memo(1), Split("1 2 3 4 5 6"));
    TypeLines(Memo(2), Split("2 4 3 8 9 7"));
}

// Sent to the native window and not to Label4, so that Qt turns the right press into a context
// menu event. The point is given in Form1's coordinates for that reason.
void RightClickResults() {
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      Control<QLabel>("Label4")->mapTo(Form1, QPoint(3, 10)));
}

// Searches by object name among the top-level windows. A missing window ends the whole run, so
// callers use the result without a null check and must have opened the details beforehand.
QWidget* Details() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("DetailsWindow1")) {
            return window;
        }
    }
    qFatal("no details window");
}

// Asks the model and not the header items: a section without an item then gives its default
// number, where the item itself would be a null pointer.
QStringList Headers(const QTableWidget& table, Qt::Orientation orientation) {
    QStringList headers;
    const int count = orientation == Qt::Horizontal ? table.columnCount() : table.rowCount();
    for (int i = 0; i < count; ++i) {
        headers << table.model()->headerData(i, orientation).toString();
    }
    return headers;
}

} // namespace

// A process sees one language from start to end, so the rows and checks choose their expected text
// through In while they run, and the same slots serve both languages.
class TestLanguage : public TWindowTest {
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void captionsFit();
    void resultLines();
    void precisionWarning();
    void menus();
    void messages_data();
    void messages();
    void explanations_data();
    void explanations();
    void details();
    void aboutWindow();
    void savedReport();
};

// Each row names a control, one of its Qt properties and the text expected there, so window title,
// caption, tool tip and accessible name go through one test.
void TestLanguage::captions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    QTest::newRow("window") << "Form1"
                            << "windowTitle"
                            << In("Monofactorial dispersional analysis",
                                  "Однофакторный дисперсионный анализ");
    QTest::newRow("Label1") << "Label1"
                            << "text" << In("Number of groups", "Число групп");
    QTest::newRow("Label2") << "Label2"
                            << "text" << In("Undependent factor", "Независимый фактор");
    QTest::newRow("Label3") << "Label3"
                            << "text" << In("Dependent factor", "Зависимый фактор");
    QTest::newRow("Button1") << "Button1"
                             << "text" << In("GO !", "Пуск !");
    QTest::newRow("Button2") << "Button2"
                             << "text" << In("About...", "О программе");
    QTest::newRow("details button")
        << "ToolButton1"
        << "toolTip" << In("Show details (Ctrl+D)", "Показать подробности (Ctrl+D)");
    // A text field has no caption, so its accessible name repeats the heading that stands in
    // Label2.
    QTest::newRow("value field's name")
        << "Memo1"
        << "accessibleName" << In("Undependent factor", "Независимый фактор");
    QTest::newRow("results frame's name") << "Bevel1"
                                          << "accessibleName" << In("Results", "Результаты");
}

void TestLanguage::captions() {
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    // Control searches inside Form1, so the form itself has to be taken directly.
    const QWidget* shown =
        control == QLatin1String("Form1") ? Form1 : Control(Form1, qPrintable(control));
    // A property name that does not exist gives an empty string, and the row then fails, as none
    // of them expects an empty text.
    QCOMPARE(shown->property(qPrintable(property)).toString(), expected);
}

// Longer captions stay whole and apart: the headings end before the next thing to their right,
// the "About..." button holds its caption and stays between the second field and the edge.
void TestLanguage::captionsFit() {
    // Measures where the text ends and not where the label does, as the label's box may be wider
    // or narrower than its words. The text is taken to begin at the label's left edge.
    const auto end = [](const QLabel* label) {
        return label->x() + label->fontMetrics().horizontalAdvance(label->text());
    };
    const QLabel* label2 = Control<QLabel>("Label2");
    const QLabel* label3 = Control<QLabel>("Label3");
    QVERIFY(end(label2) < label3->x());
    QVERIFY(end(label3) < Form1->width());
    // If one heading has to be drawn smaller, the other must follow, so that the pair stays alike.
    QCOMPARE(label2->font(), label3->font());
    const QPushButton* about = Control<QPushButton>("Button2");
    QVERIFY(about->fontMetrics().horizontalAdvance(about->text()) < about->width());
    // right() is the last pixel inside the field: one at x 100 and 50 wide gives 149, so a button
    // starting at 150 passes and one at 149 overlaps.
    QVERIFY(about->x() > Memo(2)->geometry().right());
    QVERIFY(about->geometry().right() < Form1->width());
    const QPushButton* go = GoButton();
    QVERIFY(go->fontMetrics().horizontalAdvance(go->text()) < go->width());
}

// The figures can be checked by hand. Two groups of three have y means 3 and 8 around 5.5, so the
// sum of squares is 37.5 between them and 4 within, 41.5 in all. 37.5 / 41.5 is 0.904, 4 / 41.5 is
// 0.096, and 37.5 over the mean square within, 4 / 4, is 37.500.
void TestLanguage::resultLines() {
    TypeFirstExample();
    QVERIFY(!ClickGo().shown);
    // The numbers are the same in both languages, with a decimal point and right-aligned in six
    // characters, hence two spaces before 0.904 and one before 37.500.
    QCOMPARE(Results(),
             In(QStringList{"Factor influence :  0.904", "Factor influence mistake :  0.024",
                            "Casual influence :  0.096", "Relation of deviathes : 37.500"},
                QStringList{"Влияние фактора :  0.904", "Ошибка влияния фактора :  0.024",
                            "Случайное влияние :  0.096", "Отношение дисперсий : 37.500"}));
    // Nothing of a line is cut: a longer Russian prefix is drawn smaller where it must be.
    for (const char* name : {"Label4", "Label5", "Label6", "Label7"}) {
        const QLabel* line = Control<QLabel>(name);
        // Measured in the label's own font, so a line drawn smaller is judged at the size it
        // really has.
        QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->width(), name);
    }
}

// Every language here has the decimal comma: the sign's caption is whole beside its picture, and
// its warning in the language too.
void TestLanguage::precisionWarning() {
    TypeLines(Memo(1), Split("1 2 3 4 5 6"));
    // Near 20, single precision moves in steps of about 0.0000019, while these values differ by
    // 0.01. Squaring such small differences brings the lost digits up into the three decimals
    // shown.
    TypeLines(Memo(2), Split("20,01 20,03 20,02 20,09 20,11 20,08"));
    QVERIFY(!ClickGo().shown);
    const auto* sign = Control<QToolButton>("PrecisionWarning");
    QVERIFY(sign->isVisible());
    QCOMPARE(sign->text(), In("Single precision changed a line: see the details",
                              "Точность изменила строку: см. подробности"));
    // The button's own way of filling the option is protected, so it is rebuilt here. initFrom
    // gives just the general state, font and palette, and what belongs to a tool button has to be
    // copied by hand.
    QStyleOptionToolButton option;
    option.initFrom(sign);
    option.text = sign->text();
    option.icon = sign->icon();
    option.iconSize = sign->iconSize();
    option.toolButtonStyle = sign->toolButtonStyle();
    // The content is the picture, a gap of 4 and the text, to which the style adds its frame and
    // margins. A picture 16 wide and a text of 200 make 220 before the style's share.
    const QSize needed = sign->style()->sizeFromContents(
        QStyle::CT_ToolButton, &option,
        QSize(sign->iconSize().width() + 4 + sign->fontMetrics().horizontalAdvance(sign->text()),
              sign->iconSize().height()),
        sign);
    QVERIFY2(needed.width() <= sign->width(), qPrintable(QString::number(needed.width())));
    // Only the opening sentence is fixed, and whatever follows it in the description is left open.
    QVERIFY(sign->accessibleDescription().startsWith(
        In("Stored in single precision, the values lost digits that change the result.",
           "В одинарной точности значения потеряли цифры, которые меняют результат.")));
}

// The results menu is compared whole, so order and separators count, the latter appearing as empty
// strings. The field's menu is checked in parts, because Qt puts its own commands in front.
void TestLanguage::menus() {
    TypeFirstExample();
    QVERIFY(!ClickGo().shown);
    const TSeenMenu results = ChooseFromMenu(RightClickResults, QString());
    QVERIFY(results.shown);
    QCOMPARE(results.items,
             In(QStringList{"Show details", "Copy results", "", "Save report…", "Save data…",
                            "Print…", "", "Guide"},
                QStringList{"Показать подробности", "Копировать результаты", "", "Сохранить отчёт…",
                            "Сохранить данные…", "Печать…", "", "Справка"}));
    // The field's menu: Qt's own commands in the same language, then the program's.
    const TSeenMenu field = ChooseFromMenu([] { OpenFieldMenu(Memo(1)); }, QString());
    QVERIFY(field.shown);
    QVERIFY(field.items.size() > 2);
    // Qt writes the shortcut behind a tab in the same string, so "&Undo" and a tab with "Ctrl+Z"
    // is cut down to "&Undo". The accelerator mark stays and is part of the comparison.
    QCOMPARE(field.items.front().section(QLatin1Char('\t'), 0, 0),
             In("&Undo", "&Отменить действие"));
    for (const QString& item : In(QStringList{"Open data…", "Open recent", "Guide"},
                                  QStringList{"Открыть данные…", "Недавние файлы", "Справка"})) {
        // On failure the whole menu is printed, which shows whether an item is absent or merely
        // worded otherwise.
        QVERIFY2(field.items.contains(item), qPrintable(field.items.join(QLatin1Char('|'))));
    }
}

void TestLanguage::messages_data() {
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("text");
    // Tells apart the two kinds of box: true for an error with the critical icon, false for a
    // plain notice without an icon.
    QTest::addColumn<bool>("stop");
    // Three values against two. This is the one row here that is a notice and not an error.
    QTest::newRow("unequal counts")
        << Split("1 2 3") << Split("1 2")
        << In("Number of independent values differ from Number of dependent values",
              "Число значений независимого фактора отличается от числа значений зависимого "
              "фактора")
        << false;
    // The quotation marks belong to the translation too: straight ones in English, angled ones in
    // Russian.
    QTest::newRow("not a number") << Split("1 abc 3") << Split("1 2 3")
                                  << In("'abc' is not a valid floating point value.",
                                        "«abc» не является допустимым числом с плавающей точкой.")
                                  << true;
    // With all x the same, the range to be divided into groups has zero width.
    QTest::newRow("all x equal") << Split("1 1 1") << Split("1 2 3")
                                 << In("Invalid floating point operation.",
                                       "Недопустимая операция с плавающей точкой.")
                                 << true;
}

void TestLanguage::messages() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, text);
    QFETCH(bool, stop);
    TypeLines(Memo(1), x);
    TypeLines(Memo(2), y);
    const TSeenBox box = ClickGo();
    // Comes before the text, so that a GO which raised no box is reported as such and not as an
    // empty message.
    QVERIFY(box.shown);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, stop ? QMessageBox::Critical : QMessageBox::NoIcon);
    // The Russian messages are longer, so that the box holds its text is checked for each of them.
    QVERIFY(box.textFits);
}

void TestLanguage::explanations_data() {
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("status");
    // The status joins four parts: that the last GO failed, the message its box showed, the reason
    // found in the data, and what is still on display.
    QTest::newRow("all x equal") << Split("1 1 1") << Split("1 2 3") << "2"
                                 << In("The last GO failed: Invalid floating point operation. All "
                                       "x are equal. Shown: the last successful run.",
                                       "Последний расчёт не удался: Недопустимая операция с "
                                       "плавающей точкой. Все x равны. Показан последний удачный "
                                       "расчёт.");
    // From 1 to 10 in three groups the step is 3.0003, a little over 3: 1 + 3.0003 is 4.0003, and
    // 1 + 6.0006 is 7.0006. The x values 1, 2 and 3 fall in the first group and 10 in the third,
    // which leaves the second empty.
    QTest::newRow("empty group")
        << Split("1 2 3 10") << Split("1 2 3 4") << "3"
        << In("The last GO failed: Invalid floating point operation. Group 2 of 3, [4.0003, "
              "7.0006), holds no pair. Shown: the last successful run.",
              "Последний расчёт не удался: Недопустимая операция с плавающей точкой. Группа 2 из "
              "3, [4.0003, 7.0006), не содержит ни одной пары. Показан последний удачный расчёт.");
    // The groups hold y 5, 5 and 7, 7, so nothing varies within them and the variance within is
    // zero. The variance between is not, which makes this a division by zero and not an invalid
    // operation.
    QTest::newRow("constant within groups")
        << Split("1 2 3 4") << Split("5 5 7 7") << "2"
        << In("The last GO failed: Floating point division by zero. Y is constant within every "
              "group. Shown: the last successful run.",
              "Последний расчёт не удался: Деление на ноль при вычислениях с "
              "плавающей точкой. Y не меняется "
              "внутри каждой группы. Показан последний удачный расчёт.");
}

// Why a GO failed, in the details window above the last run it keeps: each phrase of the
// explanation starts its sentence with a capital, in Cyrillic as in Latin letters.
void TestLanguage::explanations() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, groups);
    QFETCH(QString, status);
    TypeFirstExample();
    // A run has to succeed first, since the status speaks of the last successful run and the
    // details window keeps showing it.
    QVERIFY(!ClickGo().shown);
    QTest::keyClick(Memo(1), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    // Replaces the first example, which is still in the fields, while the details window stays
    // open to be updated by the failing GO.
    Memo(1)->setPlainText(x.join(QLatin1Char('\n')));
    Memo(2)->setPlainText(y.join(QLatin1Char('\n')));
    TypeGroupCount(groups);
    // This GO must fail and raise its box, otherwise the status below would describe nothing.
    QVERIFY(ClickGo().shown);
    const auto* shown = Details()->findChild<QLabel*>(QStringLiteral("Status1"));
    // The pointer is tested before it is used, and a label that exists but is hidden counts as a
    // failure.
    QVERIFY(shown != nullptr && shown->isVisible());
    QCOMPARE(shown->text(), status);
    Details()->close();
}

void TestLanguage::details() {
    TypeFirstExample();
    QVERIFY(!ClickGo().shown);
    QTest::keyClick(Memo(1), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QCOMPARE(Details()->windowTitle(),
             In("Details of the last run", "Подробности последнего расчёта"));
    const auto* variance = Details()->findChild<QTableWidget*>(QStringLiteral("VarianceTable1"));
    QVERIFY(variance != nullptr);
    QCOMPARE(Headers(*variance, Qt::Horizontal),
             In(QStringList{"Sum of squares", "Degrees of freedom", "Mean square", "F", "p"},
                QStringList{"Сумма квадратов", "Степени свободы", "Средний квадрат", "F", "p"}));
    // The row names are headers as well, so they come from the same helper with the other
    // orientation.
    QCOMPARE(Headers(*variance, Qt::Vertical),
             In(QStringList{"Between groups", "Within groups", "Total"},
                QStringList{"Межгрупповая", "Внутригрупповая", "Общая"}));
    const auto* tabs = Details()->findChild<QTabWidget*>(QStringLiteral("Tabs1"));
    QVERIFY(tabs != nullptr);
    QStringList pages;
    // The tab texts keep their '&', so the letter chosen as accelerator is checked for each
    // language: the y of "Anal&ysis", the н of "А&нализ".
    for (int i = 0; i < tabs->count(); ++i) {
        pages << tabs->tabText(i);
    }
    QCOMPARE(pages, In(QStringList{"Anal&ysis", "&Tests and comparisons"},
                       QStringList{"А&нализ", "&Критерии и сравнения"}));
    QStringList buttons;
    // Push buttons from all levels of the window come in the order of their parents' child lists.
    // A button added or moved anywhere in the window therefore changes this comparison.
    for (const QPushButton* button : Details()->findChildren<QPushButton*>()) {
        buttons << button->text();
    }
    QCOMPARE(buttons,
             In(QStringList{"Save report…", "Save data…", "Print…", "Copy results", "Close"},
                QStringList{"Сохранить отчёт…", "Сохранить данные…", "Печать…",
                            "Копировать результаты", "Закрыть"}));
    Details()->close();
}

void TestLanguage::aboutWindow() {
    QTest::mouseClick(Control<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
    QCOMPARE(AboutBox->windowTitle(), In("About BRENVALE", "О программе BRENVALE"));
    QCOMPARE(Control<QLabel>(AboutBox, "Version")->text(), In("V. 0.5", "Версия 0.5"));
    // The notice on permitted use is Russian in every language.
    QCOMPARE(Control<QLabel>(AboutBox, "Label3")->text(),
             QStringLiteral("Программу можно свободно использовать и копировать."));
    QTest::mouseClick(Control<QPushButton>(AboutBox, "Button1"), Qt::LeftButton);
}

// The save dialog, Qt's own, in the language, and the report it saves: its language code, its
// title, its lines and its tables' names.
void TestLanguage::savedReport() {
    TypeFirstExample();
    QVERIFY(!ClickGo().shown);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.html"));
    // The checks on the dialog sit in a callback. If no dialog appeared they would never run, and
    // this flag is what shows it.
    bool shown = false;
    // The first function brings the dialog up with Ctrl+S and the second works on it once it is
    // there. A failed check in the second leaves that function alone, not the test.
    WhileEachShown<QFileDialog>(
        [] { QTest::keyClick(Memo(1), Qt::Key_S, Qt::ControlModifier); },
        [&shown, &path](QFileDialog& dialog) {
            shown = true;
            QCOMPARE(dialog.windowTitle(), In("Save report", "Сохранение отчёта"));
            // Qt's own words, from Qt's translation.
            const auto* box = dialog.findChild<QDialogButtonBox*>();
            QVERIFY(box != nullptr);
            QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), In("Cancel", "Отмена"));
            // This is the name of the input line inside Qt's own file dialog. A dialog of the
            // platform has no such child, and the null check below would then fail.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            // The full path is given, so the folder the dialog happens to start in does not
            // matter.
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    QVERIFY(shown);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Decoded as UTF-8, as are the parts searched for, so the Cyrillic text compares letter by
    // letter.
    const QString html = QString::fromUtf8(file.readAll());
    // One sample from each layer of the report: the language code, the title, a result line, a
    // table's caption and a row header. The result line is the 0.904 of resultLines, so the file
    // and the window have to agree.
    for (const char* part : {Russian() ? R"(lang="ru")" : R"(lang="en")",
                             Russian() ? "<title>Однофакторный дисперсионный анализ</title>"
                                       : "<title>Monofactorial dispersional analysis</title>",
                             Russian() ? "Влияние фактора :  0.904" : "Factor influence :  0.904",
                             Russian() ? "<caption>Дисперсионный анализ</caption>"
                                       : "<caption>Analysis of variance</caption>",
                             Russian() ? "<th scope=\"row\">Межгрупповая</th>"
                                       : "<th scope=\"row\">Between groups</th>"}) {
        // The part itself serves as the message, so a failure tells which of them the report
        // lacks.
        QVERIFY2(html.contains(QString::fromUtf8(part)), part);
    }
}

BRENVALE_TEST_MAIN(TestLanguage)
#include "test_language.moc"
