#pragma once

#include "controls/TraceExport.h"
#include "core/Localisation.h"

#include "controls/mrtLBTraceThread.h"

#include <QPointer>
#include <QTreeWidget>
#include <functional>

class QMenu;

// The log of a long job: one line at a time, each with a level that decides its colour (normal,
// blue, red), optionally dated. It scrolls to the end, widens its single column to the widest line, measured
// again in a new font (a tooltip gives a line the view cuts whole), and exports its lines as HTML, RTF, text
// or to the clipboard from its context menu.
class mrtLBTrace : public QTreeWidget {
    Q_OBJECT
public:
    explicit mrtLBTrace(QWidget* parent = nullptr);
    ~mrtLBTrace() override;

#define MRT_TEXT(name, english) static MRT_TEXT_DECLARE_ONE(name, english)
#include "controls/TraceTextes.def"
#undef MRT_TEXT
    static const QList<TextEntry>& Entrees();

    bool ExportAsRTF = true;
    bool ExportAsTXT = false;
    bool ExportAsHTML = false;
    bool ExportAsClipboard = false;

    void AddLine(int level, const QString& text);
    void AddLineDate(int level, const QString& text);

    // The lines, first to last.
    QList<TraceLigne> Lignes() const;
    int maxW() const {
        return mMaxW;
    }

    void DumpClipboard(const QString& name);
    void DumpHTML(const QString& name);
    void DumpRTF(const QString& name);
    void DumpTXT(const QString& name);

    // The writer of the latest RTF export (null once it has finished and gone).
    mrtLBTraceThread* RTFThread() const {
        return mRTFThread;
    }

    bool ConstructContextualMenu(QMenu* base, int x, int y);
    bool ContextualMenuAction(QAction* hitItem);

    // Asks where to save an export: (proposed file name, type filter) -> chosen path, empty to cancel.
    // By default the save-file dialog.
    void setFileChooser(std::function<QString(const QString&, const QString&)> chooser);

Q_SIGNALS:
    void LinesAdded();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QString nomJournal(const QString& format, const QString& name) const;
    // Writes an export to `chemin` (nothing when empty) through `ecrire`; a failure goes to the system log
    // and is told to the user.
    void ecrireFichier(const QString& chemin, const std::function<bool(QIODevice&)>& ecrire);
    // Tells the user that the export to `chemin` was not saved, and why.
    void alerterEchec(const QString& chemin, const QString& cause);
    // The width the line's text needs in its column.
    int largeurLigne(QTreeWidgetItem* item) const;
    // The column at the list's width or its widest line's, the lines measured in the list's font.
    void mesurerLignes();
    QString choisirFichier(const QString& propose, const QString& filtre);

    int mMaxW = 100;
    bool mOuvert = false;
    QPointer<mrtLBTraceThread> mRTFThread;
    std::function<QString(const QString&, const QString&)> mFileChooser;
};
