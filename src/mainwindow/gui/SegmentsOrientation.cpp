#include "mainwindow/gui/SegmentsOrientation.h"

#include "mainwindow/gui/ImagesNommees.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentsOrientation::SegmentsOrientation(QWidget* parent) : QWidget(parent), groupe_(new QButtonGroup(this)) {
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    const QString images[] = {QStringLiteral("M_HorizontalSplitter"), QStringLiteral("M_VerticalSplitter")};
    for (int i = 0; i < 2; ++i) {
        auto* segment = new QToolButton(this);
        segment->setCheckable(true);
        segment->setFixedSize(40, 24);
        segment->setIcon(QIcon(ImagesNommees::Image(images[i])));
        segment->setIconSize(QSize(20, 18));
        segment->setFocusPolicy(Qt::TabFocus);
        groupe_->addButton(segment, i);
        rangee->addWidget(segment);
    }
    groupe_->setExclusive(true);
    groupe_->button(0)->setChecked(true);
    connect(groupe_, &QButtonGroup::idClicked, this, &SegmentsOrientation::Action);
    setFixedSize(80, 24);
}

int SegmentsOrientation::SelectedSegmentIndex() const {
    return groupe_->checkedId();
}

void SegmentsOrientation::SetSelectedSegmentIndex(int index) {
    if (QAbstractButton* b = groupe_->button(index))
        b->setChecked(true);
}

QToolButton* SegmentsOrientation::Segment(int index) const {
    return qobject_cast<QToolButton*>(groupe_->button(index));
}
