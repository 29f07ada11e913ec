#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QToolButton;
class QZORRichEditFormattingController;

// The row of formatting buttons under a rich edit page: bold, italic, underline, bullets,
// colour, font and link in rich mode; headers, bold, italic, lists, link and code blocks in
// Markdown mode. Owns its controller. GUI thread only.
class QZOREXT_EXPORT QZORRichEditFormattingBar : public QWidget
{
    Q_OBJECT

public:
    QZORRichEditFormattingBar(QWidget *editor, bool markdown, QWidget *parent = nullptr);

    QZORRichEditFormattingController *controller() const { return controller_; }

public Q_SLOTS:
    void setTarget(QObject *editorOrController);

private:
    QToolButton *addActionButton(int kind);
    QToolButton *addMenuButton(const QString &tip, const QString &icon, const QList<int> &kinds);

    QZORRichEditFormattingController *controller_;
};
