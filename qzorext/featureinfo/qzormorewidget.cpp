/*
 * Builds a row of link-like buttons, one for all hidden rows and one for each step smaller than
 * the hidden block, and reports a click as moreRequested with the number of rows wanted. The
 * constructor maps each button to its count through one QSignalMapper; buttonClicked forwards that
 * count together with the persistent index of the placeholder.
 */
#include "featureinfo/qzormorewidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalMapper>

QZORMoreWidget::QZORMoreWidget(const QModelIndex &index, int offset, int start, int end, QWidget *parent)
    : QWidget(parent)
    , index_(index)
    , mapper_(new QSignalMapper(this))
{
    setAutoFillBackground(false);
    setContentsMargins(0, 0, 0, 0);
    connect(mapper_, &QSignalMapper::mappedInt, this, &QZORMoreWidget::buttonClicked);
    // Both ends count: start 10 and end 99 give 90 hidden rows. An empty range leaves the widget
    // without layout or buttons.
    const int hidden = end - start + 1;
    if (hidden < 1)
        return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QFont bold = font();
    bold.setBold(true);
    auto addLabel = [&](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setFont(bold);
        layout->addWidget(label);
    };
    auto addButton = [&](const QString &text, int count, const QString &tip) {
        auto *button = new QPushButton(text, this);
        button->setFont(bold);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(tip);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: palette(link); border: none; text-decoration: underline; }"
            " QPushButton:hover { color: palette(link-visited); } QPushButton:pressed { color: palette(shadow); }"));
        connect(button, &QPushButton::clicked, mapper_, qOverload<>(&QSignalMapper::map));
        mapper_->setMapping(button, count);
        layout->addWidget(button);
    };
    addLabel(tr("Show"));
    addButton(tr("All"), -1, tr("Show all remaining items [%1,%2]").arg(start - offset).arg(end - offset));
    bool anyCount = false;
    // The steps ascend, so the loop can stop at the first that would reveal everything: 90 hidden
    // rows get 20 but not 200.
    for (int count : {20, 200, 2000, 20000}) {
        if (count >= hidden)
            break;
        addLabel(anyCount ? tr(",") : tr("or"));
        // Half the rows come from each end: start 10, end 99, offset 0 and count 20 give [10,19]
        // and [90,99]. The offset only shifts the numbers shown in the tips.
        addButton(QString::number(count), count,
                  tr("Show items in ranges [%1,%2] and [%3,%4]")
                      .arg(start - offset)
                      .arg(start + count / 2 - offset - 1)
                      .arg(end - (count - count / 2) - offset + 1)
                      .arg(end - offset));
        anyCount = true;
    }
    if (anyCount)
        addLabel(tr("more"));
    layout->addStretch();
}

void QZORMoreWidget::buttonClicked(int count)
{
    Q_EMIT moreRequested(index_, count);
}
