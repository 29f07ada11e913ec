/*
 * Builds a single-row search widget whose constructor creates the three children and lays them
 * out; the host then reaches them through the header's accessors.
 */
#include "widgets/frames/qzorsearchbar.h"

#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"

#include <QHBoxLayout>
#include <QLabel>

QZORSearchBar::QZORSearchBar(QWidget *parent) : QWidget(parent)
{
    typeLabel_ = new QLabel(this);
    typeComboBox_ = new QZORComboBox(QStringLiteral("TypeComboBox"), this);
    lineEdit_ = new QZORLineEdit(QString(), this);
    lineEdit_->enableClearButton(true);
    lineEdit_->setIcon(QZORResourceManager::ICON_SEARCH);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on field and selector shares the spare width between them; the label's 0 keeps it
    // to its own size.
    layout->addWidget(lineEdit_, 1);
    layout->addWidget(typeLabel_, 0);
    layout->addWidget(typeComboBox_, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize QZORSearchBar::sizeHint() const
{
    return QSize(600, 20);
}
