// The guide: a short HTML page shipped inside the program (and installed beside its copyright),
// in a window of the program's own, so that it opens without a browser. One file a language,
// guide.LANG.html, chosen by the desktop's languages, English where none of them has one.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

// The guide's file in folder for the first of the languages that has one, else the English one.
// A language is taken by its code alone, before any region.
//   {"ru-RU", "en-US"}, folder with guide.en.html and guide.ru.html -> folder/guide.ru.html
//   {"de-DE", "ru"} -> folder/guide.ru.html;  {"de-DE"} -> folder/guide.en.html
QString GuideFile(const QStringList& languages, const QString& folder = QStringLiteral(":/guide"));

class TGuideWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by `owner` (the main window), holding the guide of the desktop's
    // languages (QLocale::uiLanguages()) under the page's title.
    explicit TGuideWindow(QWidget* owner);

    // Shows the window, or brings it to the front where the reader left it.
    void ShowGuide();

private:
    QTextBrowser* Browser1 = nullptr;
};
