#pragma once

#include <QWidget>

class QToolButton;

// Two picture segments, one selected at a time: item 0 detail view below the list, item 1 beside it.
class SegmentsOrientation : public QWidget {
    Q_OBJECT
public:
    explicit SegmentsOrientation(QWidget* parent = nullptr);

    int SelectedSegmentIndex() const;
    void SetSelectedSegmentIndex(int index);
    QToolButton* Segment(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The user chose an item (a click, a key, a screen reader), not the program.
    void Action(int index);

private:
    QToolButton* segments_[2] = {};
    bool parLeProgramme_ = false;
};
