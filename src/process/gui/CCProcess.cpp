#include "process/gui/CCProcess.h"
#include "controls/gui/DispositionFormulaire.h"

#include "core/lsCommuns.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int kHaut = 5;
constexpr int kHauteurControle = 20;
constexpr int kGaucheEtat = 213;
// Between the status text and the start button while a run shows.
constexpr int kMarge = 20;
// The buttons' left edges: start, cancel, the third, the fourth.
constexpr int kGauches[] = {726, 614, 502, 390};

constexpr Verrous kADroite{false, true, true, false};
constexpr Verrous kEtire{true, true, true, false};
} // namespace

CCProcess::CCProcess(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // The bar's layout places its controls at the design's places at the application's font; the buttons
    // follow its right edge, the status text stretches between the bar and them.
    mDisposition = new DispositionFormulaire(this, this, QRect(0, 0, kLargeur, kHauteur));
    mDisposition->Dimensionner(QSize(kLargeur, kHauteur), true);
    // Its controls give way to its width: the window that holds it sets its size.
    mDisposition->setSizeConstraint(QLayout::SetNoConstraint);

    // Created in tab order.
    setObjectName(QStringLiteral("CCProcess"));
    mSTProcess = new QLabel(this);
    mSTProcess->setObjectName(QStringLiteral("STProcess"));
    mSTProcess->setTextFormat(Qt::PlainText);
    mSTProcess->setWordWrap(false);
    mSTProcess->hide();
    mDisposition->Ajouter(mSTProcess, QRect(kGaucheEtat, kHaut, 165, kHauteurControle));
    mDisposition->Ancrer(mSTProcess, kEtire);

    mPBProcess = new QProgressBar(this);
    mPBProcess->setObjectName(QStringLiteral("PBProcess"));
    mPBProcess->setRange(0, 100);
    mPBProcess->setValue(50);
    mPBProcess->setTextVisible(false);
    mPBProcess->hide();
    mDisposition->Ajouter(mPBProcess, QRect(20, kHaut, 181, kHauteurControle));

    mPBOk = bouton(QStringLiteral("PBOk"), kGauches[0], lsCommuns::kOK());
    mPBOk->setDefault(true);
    mPBCancel = bouton(QStringLiteral("PBCancel"), kGauches[1], lsCommuns::kAnnuler());
    mPBButton3 = bouton(QStringLiteral("PBButton3"), kGauches[2], lsCommuns::kAnnuler());
    mPBButton4 = bouton(QStringLiteral("PBButton4"), kGauches[3], lsCommuns::kAnnuler());
    // Never auto-default: the start button is the window's default even while it waits, disabled, for the
    // window's settings, and a window whose start button is disabled opens with the focus on Cancel, the bar
    // coming first; auto-default, Cancel would take the default there. Return still presses the focused one
    // (ToucheRetour).
    for (QPushButton* b : {mPBCancel, mPBButton3, mPBButton4})
        b->setAutoDefault(false);

    resize(mDisposition->sizeHint());

    connect(mPBOk, &QPushButton::clicked, this, [this] { Q_EMIT Start(this); });
    connect(mPBCancel, &QPushButton::clicked, this, [this] { Q_EMIT Cancel(this); });
    connect(mPBButton3, &QPushButton::clicked, this, [this] { Q_EMIT Button3Action(this); });
    connect(mPBButton4, &QPushButton::clicked, this, [this] { Q_EMIT Button4Action(this); });
}

QPushButton* CCProcess::bouton(const QString& nom, int gauche, const QString& texte) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(nom);
    mDisposition->Ajouter(b, QRect(gauche, kHaut, 100, kHauteurControle));
    mDisposition->Ancrer(b, kADroite);
    return b;
}

void CCProcess::EtirerEtat() {
    mDisposition->Deplacer(mSTProcess,
                           QRect(kGaucheEtat, kHaut, kGauches[0] - kMarge - kGaucheEtat, kHauteurControle));
    // At once: the window reads it before the next pass of its layout.
    mDisposition->activate();
}

void CCProcess::ReplierEtat() {
    // No place of the design: the layout leaves it folded where it stands, until a run stretches it again.
    mDisposition->Deplacer(mSTProcess, QRect());
    mSTProcess->resize(0, mSTProcess->height());
}
