#pragma once

#include "qzorext_export.h"

#include "models/qzornaturalsortproxymodel.h"

// Sorts the snippets of an accordion list (entries without a sort position first, in natural
// order, then the positioned ones by position) and builds their drag data: "text/plain" with
// the insert text, and for a single entry "application/ls.accordion.insert" with the cursor
// shift and the selection length as two big-endian qint16 (clamped to that range). The
// source is not owned. GUI thread only.
class QZOREXT_EXPORT QZORAccordionProxyModel : public QZORNaturalSortProxyModel
{
    Q_OBJECT

public:
    // The role of an entry's optional sort position.
    static constexpr int SortPositionRole = Qt::UserRole + 3;
    static const char *const InsertMimeType;

    explicit QZORAccordionProxyModel(QObject *parent = nullptr);

    QStringList mimeTypes() const override;
    // A single entry that inserts one control character (a tab, say) also asks the editor to
    // show control characters.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

    // Reads drag data of the insert format: false, with both values untouched, unless it
    // holds exactly two qint16.
    static bool readInsertData(const QByteArray &data, int &cursorShift, int &selectionLength);
    // A text of one control character (code 26 or below, a tab say), which an editor shows
    // only on request.
    static bool isControlCharacter(const QString &text);

Q_SIGNALS:
    void showControlCharacters(bool show) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
