#pragma once

#include <QWidget>

class QButtonGroup;
class QToolButton;

// Two picture segments, one selected at a time: item 0 detail view below the list, item 1 beside it.
class SegmentsOrientation : public QWidget {
    Q_OBJECT
public:
    explicit SegmentsOrientation(QWidget* parent = nullptr);

    int SelectedSegmentIndex() const;
    void SetSelectedSegmentIndex(int index);
    QToolButton* Segment(int index) const;

Q_SIGNALS:
    // The user clicked an item (also the one already selected).
    void Action(int index);

private:
    QButtonGroup* groupe_;
};
