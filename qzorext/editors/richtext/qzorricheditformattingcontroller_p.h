#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>

class QAction;
class QTextEdit;
class QZORRichEditController;

// The formatting actions of a rich edit's formatting bar, kept in step with the editor's
// cursor: in rich mode they set character and list formats, in Markdown mode they type or
// remove Markdown markers. The actions belong to the editor given to the constructor, so that
// their shortcuts work while it has the focus. GUI thread only.
class QZOREXT_EXPORT QZORRichEditFormattingController : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        Bold = 0,
        Italic,
        Underline,
        BulletList,
        NumberList,
        SelectColor,
        SelectFont,
        InsertLink,
        Heading1,
        Heading2,
        Heading3,
        InlineCode,
        MultilineCode,
        KindCount
    };

    QZORRichEditFormattingController(QWidget *editor, bool markdown, QObject *parent = nullptr);

    // Null for a number that is no kind.
    QAction *action(int kind) const;

public Q_SLOTS:
    // A QTextEdit or a QZORRichEditController; anything else leaves no target.
    void setTarget(QObject *editorOrController);
    void refreshState();

private Q_SLOTS:
    void doBold();
    void doItalic();
    void doUnderline();
    void doBullets();
    void doNumbers();
    void doColor();
    void doFontSelect();
    void doInsertLink();
    void doHeader1();
    void doHeader2();
    void doHeader3();
    void inlineCodeBlock();
    void multilineCodeBlock();

private:
    struct Syntax
    {
        QString prefix;
        QString suffix;
        int kind;
    };

    QAction *makeAction(QWidget *editor, int kind, const QString &icon, const QString &text, const QKeySequence &key,
                        bool checkable, void (QZORRichEditFormattingController::*slot)());
    const Syntax &syntaxOf(int kind) const;
    bool isMarked(const Syntax &syntax, bool selectMarkers);
    void toggleMarkers(int kind);
    void toggleLinePrefixes(int kind);
    void wrap(const Syntax &syntax);
    void unwrap(const Syntax &syntax);
    void addLinePrefixes(const Syntax &syntax);
    void removeLinePrefixes(const Syntax &syntax);
    void toggleList(int style);
    void followCursor(bool follow);

    QPointer<QTextEdit> target_;
    QPointer<QZORRichEditController> targetController_;
    QAction *actions_[KindCount] = {};
    bool markdown_;
    QList<Syntax> syntax_;
    QRegularExpression link_;
};
