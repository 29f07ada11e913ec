#pragma once

#include "models/qzornaturalsortproxymodel.h"

// The checked-item order for trees: of two rows with the same name and the same pinning, the
// one without children (a leaf) comes before the node. GUI thread only.
class QZOREXT_EXPORT QZORCheckedItemTreeProxyModel : public QZORCheckedItemProxyModel
{
    Q_OBJECT

public:
    explicit QZORCheckedItemTreeProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
