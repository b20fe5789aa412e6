#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPainter;

enum class imSplitterIs { DockedBefore = 0, DockedAfter = 1, NotDocked = 2 };

// A thin bar between two panes. Its orientation follows its shape when it opens (wider than high:
// horizontal, moving up and down). Each accepted move is passed on to the attached controls, so the
// panes follow the bar. Positions are the bar's top (horizontal) or left (vertical); the extent is the
// height or width of the widget that holds the bar.
class imSplitter : public QWidget {
    Q_OBJECT
public:
    explicit imSplitter(QWidget* parent = nullptr);

    int MinBeforeArea = 0;
    int MinAfterArea = 0;
    int DockBeforeSize = 40;
    int DockAfterSize = 40;
    int DoubleClickAction = 0; // 1 docks before, 2 docks after, anything else does nothing
    bool HasBackColor = false;
    bool DockBefore = true; // kept with the settings; nothing depends on them
    bool DockAfter = true;

    QColor BackColor() const { return mBackColor; }
    // Stores the colour only: it shows at the next repaint.
    void setBackColor(const QColor& c) { mBackColor = c; }
    bool IsDocked() const { return mIsDocked; }
    imSplitterIs IsDockedPosition() const { return mIsDockedPosition; }
    bool IsHorizontalSplitter() const { return mHorizontal; }

    // Moves the bar by dy (horizontal) or dx (vertical) within its bounds, and the attached controls
    // with it. An offset of 0 stands for the pointer's movement since the last press or accepted move.
    void MoveSplitter(int dx, int dy);
    // Docks at the before end (true) or the after end; nothing when already docked.
    void Dock(bool before);

    // Attached controls: before the bar (resized at their far edge) or after it (moved, and resized
    // at their near edge); NoResize ones travel with the bar unchanged in size.
    void AddControl(QWidget* control, bool before);
    void AddControlNoResize(QWidget* control, bool before);

    // The source of the pointer's screen position (the cursor unless a test gives another).
    void setPointerSource(std::function<QPoint()> source);

Q_SIGNALS:
    void Docked(bool before);
    void DoubleClick(int x, int y);
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void Open();
    void Paint(QPainter* g);
    void SplitterMoved(int left, int top);
    void Undocked(bool wasBefore);

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void ouvrir();
    QPoint pointeur() const;
    int etendue() const;
    int position() const;
    // Passes a move of the bar on to the attached controls.
    void suivre(const QPoint& pas);

    bool mOuvert = false;
    bool mHorizontal = false;
    QPoint mDernier; // the pointer at the last press or accepted move
    QColor mBackColor{0xC0, 0xC0, 0xC0};
    bool mIsDocked = false;
    imSplitterIs mIsDockedPosition = imSplitterIs::NotDocked;
    std::function<QPoint()> mPointerSource;
    QList<QPointer<QWidget>> CtrlArrayBefore;
    QList<QPointer<QWidget>> CtrlArrayBeforeNoResize;
    QList<QPointer<QWidget>> CtrlArrayAfter;
    QList<QPointer<QWidget>> CtrlArrayAfterNoResize;
};
