#include "controls/gui/mrtLBTrace.h"

#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/mrtContextMenu.h"
#include "controls/mrtLBTraceThread.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/gui/AlertBox.h"
#include "core/gui/CouleursLisibles.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStyledItemDelegate>

#define MRT_TABLE mrtLBTrace
#define MRT_TABLE_DEF "controls/TraceTextes.def"
#include "core/TextTable.inc"

namespace {
constexpr int kNiveauRole = Qt::UserRole;

// A line's colour by its level: normal, blue, red, the last two made readable on a dark list.
QColor couleurNiveau(int niveau, const QColor& fond) {
    switch (niveau) {
    case 1:
        return CouleursLisibles::Lisible(QColor(15, 127, 254), fond);
    case 2:
        return CouleursLisibles::Lisible(QColor(255, 0, 0), fond);
    default:
        return Apparence::CouleurTexte();
    }
}
} // namespace

// Colours each line by its level (in the selection's text colour when selected). Over a line that the list
// does not show whole (the column, or the part of it in view, cuts it), a tooltip gives the whole text.
class TraceDelegate : public DelegueBulleTexteCoupe {
public:
    explicit TraceDelegate(mrtLBTrace* liste) : DelegueBulleTexteCoupe(liste) {}

    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        QStyleOptionViewItem enVue(option);
        if (vue)
            enVue.rect = option.rect.intersected(vue->viewport()->rect());
        return DelegueBulleTexteCoupe::helpEvent(evenement, vue, enVue, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        // Selected, the theme's text for its highlight: white on the usual dark one, dark on a light one.
        if (!(option.state & QStyle::State_Selected))
            opt.palette.setColor(QPalette::Text,
                                 couleurNiveau(index.data(kNiveauRole).toInt(),
                                               option.palette.color(QPalette::Active, QPalette::Base)));
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // Room above and below the text for the focus ring around the current line, two pixels wide.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return DelegueBulleTexteCoupe::sizeHint(option, index) + QSize(0, 6);
    }
};

mrtLBTrace::mrtLBTrace(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    setItemDelegate(new TraceDelegate(this));
}

mrtLBTrace::~mrtLBTrace() {
    // Writers still running finish their file before the list goes.
    for (auto* writer : findChildren<mrtLBTraceThread*>())
        writer->wait();
}

void mrtLBTrace::setFileChooser(std::function<QString(const QString&, const QString&)> chooser) {
    mFileChooser = std::move(chooser);
}

void mrtLBTrace::showEvent(QShowEvent* e) {
    QTreeWidget::showEvent(e);
    if (mOuvert)
        return;
    mOuvert = true;
    // The lines added before are measured in the font the list now has.
    mesurerLignes();
}

void mrtLBTrace::changeEvent(QEvent* e) {
    QTreeWidget::changeEvent(e);
    // The widths measured in the old font no longer hold.
    if (e->type() == QEvent::FontChange && mOuvert)
        mesurerLignes();
}

void mrtLBTrace::mesurerLignes() {
    mMaxW = width();
    for (int i = 0; i < topLevelItemCount(); ++i)
        mMaxW = std::max(mMaxW, largeurLigne(topLevelItem(i)));
    setColumnWidth(0, mMaxW);
}

int mrtLBTrace::largeurLigne(QTreeWidgetItem* item) const {
    return sizeHintForIndex(indexFromItem(item)).width();
}

void mrtLBTrace::AddLine(int level, const QString& text) {
    auto* item = new QTreeWidgetItem(this, QStringList{text});
    item->setData(0, kNiveauRole, level);
    scrollToBottom();
    // Once the list shows, its column takes the widest line, the last one included, so that every
    // line can be read whole by scrolling.
    if (mOuvert)
        mMaxW = std::max(mMaxW, largeurLigne(item));
    setColumnWidth(0, mMaxW);
    Q_EMIT LinesAdded();
}

void mrtLBTrace::AddLineDate(int level, const QString& text) {
    AddLine(level, TraceExport::TexteDate(QDateTime::currentDateTime()) + QStringLiteral(" : ") + text);
}

QList<TraceLigne> mrtLBTrace::Lignes() const {
    QList<TraceLigne> lignes;
    lignes.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        lignes.append({item->text(0), item->data(0, kNiveauRole).toInt()});
    }
    return lignes;
}

bool mrtLBTrace::ConstructContextualMenu(QMenu* base, int, int) {
    if (topLevelItemCount() == 0)
        return true;
    if (ExportAsRTF)
        base->addAction(kLBTraceExportLogRTF());
    if (ExportAsTXT)
        base->addAction(kLBTraceExportLogTXT());
    if (ExportAsHTML)
        base->addAction(kLBTraceExportLogHTML());
    if (ExportAsClipboard)
        base->addAction(kLBTraceExportLogClipboard());
    return true;
}

bool mrtLBTrace::ContextualMenuAction(QAction* hitItem) {
    if (!hitItem)
        return false;
    const QString nom =
        TraceExport::NomApplication(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const QString texte = hitItem->text();
    if (texte == kLBTraceExportLogRTF())
        DumpRTF(nom);
    else if (texte == kLBTraceExportLogTXT())
        DumpTXT(nom);
    else if (texte == kLBTraceExportLogHTML())
        DumpHTML(nom);
    else if (texte == kLBTraceExportLogClipboard())
        DumpClipboard(nom);
    return false;
}

void mrtLBTrace::contextMenuEvent(QContextMenuEvent* e) {
    mrtContextMenu::Montrer(this, e);
}

QString mrtLBTrace::nomJournal(const QString& format, const QString& name) const {
    return TraceExport::NomJournal(format, name, QDateTime::currentDateTime());
}

QString mrtLBTrace::choisirFichier(const QString& propose, const QString& filtre) {
    if (mFileChooser)
        return mFileChooser(propose, filtre);
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(this, QString(), QDir(dossier).filePath(propose), filtre);
}

void mrtLBTrace::DumpClipboard(const QString& name) {
    if (topLevelItemCount() > 0)
        QApplication::clipboard()->setText(
            TraceExport::TextePressePapiers(nomJournal(QStringLiteral("CLIPBOARD"), name), Lignes()));
}

void mrtLBTrace::DumpHTML(const QString& name) {
    if (topLevelItemCount() == 0)
        return;
    const QString nom = nomJournal(QStringLiteral("HTML"), name);
    ecrireFichier(choisirFichier(nom + QStringLiteral(".html"), QStringLiteral("HTML (*.html)")),
                  [&](QIODevice& f) { return TraceExport::EcrireHTML(f, nom, Lignes()); });
}

void mrtLBTrace::DumpTXT(const QString& name) {
    if (topLevelItemCount() == 0)
        return;
    const QString nom = nomJournal(QStringLiteral("TXT"), name);
    ecrireFichier(
        choisirFichier(nom + QStringLiteral(".txt"), Commun::kFichiersTexte() + QStringLiteral(" (*.txt)")),
        [&](QIODevice& f) { return TraceExport::EcrireTXT(f, Lignes()); });
}

void mrtLBTrace::DumpRTF(const QString& name) {
    if (topLevelItemCount() == 0)
        return;
    const QString chemin = choisirFichier(nomJournal(QStringLiteral("RTF"), name) + QStringLiteral(".rtf"),
                                          QStringLiteral("RTF (*.rtf)"));
    if (chemin.isEmpty())
        return;
    // Written on a thread of its own, which the list waits for before it goes.
    auto* writer = new mrtLBTraceThread(this);
    writer->RTFFile = chemin;
    for (const TraceLigne& l : Lignes()) {
        StyledRun run;
        run.text = l.texte + TraceExport::kFinDeLigne;
        run.color = TraceExport::CouleurNiveau(l.niveau);
        writer->RTFText.append(run);
    }
    // Its end is told on this thread: a file that could not be written, to the user.
    connect(writer, &QThread::finished, this, [this, writer] {
        const EcritureAtomique::Resultat resultat = writer->Resultat();
        const QString fichier = writer->RTFFile;
        writer->deleteLater();
        if (!resultat)
            alerterEchec(fichier, resultat.cause);
    });
    mRTFThread = writer;
    writer->start();
}

void mrtLBTrace::ecrireFichier(const QString& chemin, const std::function<bool(QIODevice&)>& ecrire) {
    if (chemin.isEmpty())
        return;
    // Written whole to a temporary file that replaces the chosen one only once complete.
    EcritureAtomique::Fichier fichier(chemin);
    const EcritureAtomique::Resultat resultat =
        fichier.open(QIODevice::WriteOnly)
            ? EcritureAtomique::Terminer(fichier, ecrire(fichier))
            : EcritureAtomique::Resultat{false, fichier.error(), fichier.Cause()};
    if (!resultat) {
        SystemLog::Erreur(QStringLiteral("Erreur à l'écriture du fichier dump"));
        alerterEchec(chemin, resultat.cause);
    }
}

void mrtLBTrace::alerterEchec(const QString& chemin, const QString& cause) {
    Commun::AlertBox(EcritureAtomique::TexteEchec(QFileInfo(chemin).fileName(), chemin, cause), this);
}
