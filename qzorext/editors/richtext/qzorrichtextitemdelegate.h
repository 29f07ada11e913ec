#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QStyledItemDelegate>

#include <memory>

// Paints cells of several lines (separated by U+2028): each line elided to the cell's width,
// optionally bold or italic by its index, with light inline markup of the model's text taking
// effect: b, i, u, br and colours (span style="color:…", font color="…"). Everything else in
// the text, tags included, is shown as written; no image or other resource is ever loaded, so
// a cell of outside data can neither fetch anything nor lay out a page. Elision works on the
// visible text, then the markup is put back. GUI thread only.
class QZOREXT_EXPORT QZORRichTextItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum FontOption { Bold = 1, Italic = 2 };
    Q_DECLARE_FLAGS(FontOptions, FontOption)

    explicit QZORRichTextItemDelegate(QObject *parent = nullptr);
    ~QZORRichTextItemDelegate() override;

    // Applies to the line of that index in every cell.
    void setFontOptions(int line, FontOptions options);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The HTML painted for one line: its markup made safe, elided to width in font by mode.
    static QString lineHtml(const QString &line, const QFont &font, int width, Qt::TextElideMode mode,
                            FontOptions options);

private:
    std::unique_ptr<QHash<int, FontOptions>> fontOptions_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QZORRichTextItemDelegate::FontOptions)
