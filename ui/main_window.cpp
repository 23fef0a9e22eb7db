// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "ui/accessibility.h"
#include "ui/after_first_frame.h"
#include "ui/artwork.h"
#include "ui/band.h"
#include "ui/button.h"
#include "ui/controls.h"
#include "ui/farewell.h"
#include "ui/fonts.h"
#include "ui/leader_line.h"
#include "ui/look.h"
#include "ui/pick_list.h"
#include "ui/result_box.h"
#include "ui/spoken_texts.h"
#include "ui/texts.h"
#include "ui/to_qt.h"
#include "ui/twips.h"
#include "ui/unroll.h"

using colorcode::BandChange;
using layout::control;

MainWindow::MainWindow(QWidget* parent) : MainWindow(Build::Whole, parent) {}

MainWindow::MainWindow(Build build, QWidget* parent) : QWidget(parent) {
    installAccessibleRoles();
    introduceOnActivation(*this);
    setObjectName(QStringLiteral("franjas"));
    setWindowTitle(texts::kWindowTitle);
    // A fixed single border: close button only, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(loadArtwork(QStringLiteral(":/assets/icon-32.png"))));
    controls::setColour(this, QPalette::Window, QColor::fromRgb(look::kWhite));
    setAutoFillBackground(true);
    setFont(fonts::dialog());

    // Efecto runs from the window's creation, before load.
    unroll_ = new Unroll(this);
    createControls();
    // Equal minimum and maximum sizes tell the window manager not to offer a resize.
    setFixedSize(twips::toPixels(layout::kClientWidth), twips::toPixels(layout::kStripHeight));
    formLoad();
    if (build == Build::Whole) {
        complete();
        return;
    }
    // A screen reader is given the whole window to read, the hidden frame
    // too, before it can ask for any of it.
    afterFirstFrame(*this, [this] { complete(); });
    whenScreenReaderListens(*this, [this] { complete(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    // Creation order is stacking order: picture, bands, lines, labels, then the
    // controls above them all.
    QLabel* image1 =
        controls::picture(control("Image1"), QStringLiteral(":/assets/resistor.png"), this);
    image1->setAccessibleName(texts::kResistorPicture);
    image1->setAccessibleDescription(texts::kResistorPictureDescription);

    const std::array bandRows{&control("franjas(0)"), &control("franjas(1)"),
                              &control("franjas(2)"), &control("franjas(3)")};
    for (std::size_t i = 0; i < franjas_.size(); ++i) {
        franjas_[i] = new Band(this);
        controls::place(franjas_[i], *bandRows[i]);
    }
    for (const layout::Line& l : layout::kLines)
        controls::inkOnWhite(new LeaderLine(toQString(l.name), twips::line(l), this));

    const QFont dialog = font();
    const std::array<QLabel*, 4> listLabels{
        controls::label(control("Label1"), texts::kFirstLabel, dialog, this),
        controls::label(control("Label2"), texts::kSecondLabel, dialog, this),
        controls::label(control("Label3"), texts::kThirdLabel, dialog, this),
        controls::label(control("Label4"), texts::kToleranceLabel, dialog, this)};
    heading_ = controls::unfittedLabel(control("Label6"), texts::kHeading, fonts::heading(), this);
    markHeading(*heading_, 1);

    const std::array listRows{&control("cmbcolor1"), &control("cmbcolor2"), &control("cmbcolor3"),
                              &control("cmbtolerancia")};
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = new PickList(this);
        quietOwnChanges(*lists_[i]);
        controls::place(lists_[i], *listRows[i]);
        listLabels[i]->setBuddy(lists_[i]);
        const QString spoken = spokenLabel(listLabels[i]->text());
        lists_[i]->setAccessibleName(spoken);
        // On Linux the list itself is named by its text; its edit field, which
        // has the focus, carries the label's words.
        lists_[i]->lineEdit()->setAccessibleName(spoken);
    }
    cmbcolor1_ = lists_[0];
    cmbcolor2_ = lists_[1];
    cmbcolor3_ = lists_[2];
    cmbtolerancia_ = lists_[3];
    // The first and the last list have a white field; the middle two keep the
    // system's field and text, the one always with the other.
    for (PickList* list : {cmbcolor1_, cmbtolerancia_}) {
        controls::onWhite(list, QPalette::Base, QPalette::Text);
        controls::inkOnWhite(list);
    }
    connect(cmbcolor1_, &PickList::picked, this, &MainWindow::cmbcolor1Click);
    connect(cmbcolor2_, &PickList::picked, this, &MainWindow::cmbcolor2Click);
    connect(cmbcolor3_, &PickList::picked, this, &MainWindow::cmbcolor3Click);
    connect(cmbtolerancia_, &PickList::picked, this, &MainWindow::cmbtoleranciaClick);

    cmdcalcular_ = new Button(texts::kCalculate, this);
    controls::place(cmdcalcular_, control("cmdcalcular"));
    controls::onWhite(cmdcalcular_, QPalette::Button, QPalette::ButtonText);
    connect(cmdcalcular_, &QPushButton::clicked, this, &MainWindow::cmdcalcularClick);

    setTabOrder();
    cmbcolor1_->setFocus();
}

void MainWindow::complete() {
    if (tabla_) return;
    // The heading's font is loaded by this fit, and by nothing before it.
    controls::fitToText(*heading_);
    // Created last, it lies above every other control, as the design stacks it.
    createResultsFrame();
    setTabOrder();
}

void MainWindow::createResultsFrame() {
    tabla_ = new QGroupBox(texts::kResultsFrame, this);
    controls::place(tabla_, control("tabla"));
    tabla_->setAutoFillBackground(true);
    controls::setColour(tabla_, QPalette::Window, QColor::fromRgb(look::kWhite));
    // A white frame with its caption set into the top edge, inside the
    // frame's own area; Fusion would shade the inside grey and put the
    // caption above the frame. Its caption and its label are black on it.
    tabla_->setStyleSheet(
        QStringLiteral(
            "QGroupBox#tabla { %1 border: 1px solid %3; margin-top: %4px; }"
            "QGroupBox#tabla::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: %5px; padding: 0 2px; %1 }"
            "QGroupBox#tabla QLabel { color: %2; }")
            .arg(controls::styleOnWhite(), QColor::fromRgb(look::kBlack).name(),
                 QColor::fromRgb(look::kFrameEdge).name())
            .arg(look::kCaptionDrop)
            .arg(look::kCaptionIndent));
    // A style sheet stops the window's font from reaching the frame and what
    // lies in it; each is given it by hand (the boxes set their own).
    tabla_->setFont(font());
    describeCaption(*tabla_);

    // Each unit picture reaches a few pixels into the box to its left, with
    // white where its sign is not; the boxes lie above the pictures, so no
    // part of a value is hidden beneath one.
    controls::picture(control("Image4"), QStringLiteral(":/assets/ohm.png"), tabla_)
        ->setAccessibleName(texts::kOhms);
    controls::picture(control("Image2"), QStringLiteral(":/assets/kiloohm.png"), tabla_)
        ->setAccessibleName(texts::kKiloOhms);
    controls::picture(control("Image3"), QStringLiteral(":/assets/megaohm.png"), tabla_)
        ->setAccessibleName(texts::kMegaOhms);
    txtO_ = controls::valueBox(control("txtO"), tabla_);
    txtKO_ = controls::valueBox(control("TxtKO"), tabla_);
    txtMO_ = controls::valueBox(control("TxtMO"), tabla_);
    // What is typed here is never read; the next calculation overwrites it.
    txtTol_ = controls::toleranceBox(control("TxtTol"), tabla_);

    QLabel* label5 = controls::label(control("Label5"), texts::kToleranceLabel, font(), tabla_);
    label5->setBuddy(txtTol_);

    txtO_->setAccessibleName(texts::kValueIn.arg(texts::kOhms));
    txtKO_->setAccessibleName(texts::kValueIn.arg(texts::kKiloOhms));
    txtMO_->setAccessibleName(texts::kValueIn.arg(texts::kMegaOhms));
    txtTol_->setAccessibleName(spokenLabel(texts::kToleranceLabel));

    tabla_->hide();
}

void MainWindow::setTabOrder() {
    // The result boxes once the results frame is there.
    std::vector<QWidget*> order{cmbcolor1_, cmbcolor2_, cmbcolor3_, cmbtolerancia_, cmdcalcular_};
    if (tabla_) order.insert(order.end(), {txtKO_, txtMO_, txtO_, txtTol_});
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void MainWindow::formLoad() {
    tituloAplicacion_ = texts::kApplicationTitle;
    lectura_.reset();

    const auto& colores = colorcode::colores();
    const auto& tolerancias = colorcode::tolerancias();
    for (std::size_t p = 1; p <= colores.count(); ++p) {
        const QString name = toQString(colores.name(p));
        cmbcolor1_->addItem(name);
        cmbcolor2_->addItem(name);
        cmbcolor3_->addItem(name);
    }
    for (std::size_t p = 1; p <= tolerancias.count(); ++p)
        cmbtolerancia_->addItem(toQString(tolerancias.name(p)));

    cmbcolor1_->setInitialText(texts::kInitialColour);
    cmbcolor2_->setInitialText(texts::kInitialColour);
    cmbcolor3_->setInitialText(texts::kInitialColour);
    cmbtolerancia_->setInitialText(texts::kInitialTolerance);

    // The bands as the fresh reading has them, painted the way a pick paints.
    for (const BandChange& band : lectura_.bands()) applyBandChange(band);
}

void MainWindow::applyBandChange(const std::optional<BandChange>& change) {
    if (!change) return;  // a text that names nothing changes nothing
    const auto index = static_cast<std::size_t>(change->band);
    Band* band = franjas_.at(index);
    switch (change->effect) {
        case BandChange::Effect::Recolour:
            band->setFill(toQColor(change->colour));
            break;
        case BandChange::Effect::ShowWithColour:
            band->show();
            band->setFill(toQColor(change->colour));
            break;
        case BandChange::Effect::Hide:
            band->hide();
            break;
    }
    const QString meaning = bandDescription(lectura_, *change);
    band->setAccessibleName(meaning);
    // The bands never have the focus, so the list that feeds a band says
    // the same: a screen reader speaks it where the user is.
    lists_.at(index)->setAccessibleDescription(meaning);
}

// workaround: orca-pick-in-opened-list (docs/workarounds.md)
void MainWindow::pick(const std::optional<BandChange>& change) {
    applyBandChange(change);
    // A pick is news a screen reader tells where the user is; the first
    // paint at load is not. A pick in the opened list gives the focus back
    // to the list, which a screen reader says with its description, the
    // band's meaning: told once more, it would be said twice.
    if (!change) return;
    const auto index = static_cast<std::size_t>(change->band);
    if (!lists_.at(index)->pickedInOpenedList())
        announce(*this, franjas_.at(index)->accessibleName());
}

void MainWindow::cmbcolor1Click() {
    pick(lectura_.chooseFirst(cmbcolor1_->currentText().toStdString()));
}

void MainWindow::cmbcolor2Click() {
    pick(lectura_.chooseSecond(cmbcolor2_->currentText().toStdString()));
}

void MainWindow::cmbcolor3Click() {
    pick(lectura_.chooseMultiplier(cmbcolor3_->currentText().toStdString()));
}

void MainWindow::cmbtoleranciaClick() {
    pick(lectura_.chooseTolerance(cmbtolerancia_->currentText().toStdString()));
}

void MainWindow::cmdcalcularClick() {
    complete();
    // QLocale's system locale follows LC_ALL, LC_NUMERIC and LANG.
    const colorcode::Results r = lectura_.calculate(QLocale().decimalPoint().toStdString());
    txtO_->setText(toQString(r.ohms));
    txtKO_->setText(toQString(r.kiloOhms));
    txtMO_->setText(toQString(r.megaOhms));
    txtTol_->setText(toQString(r.tolerance));
    tabla_->show();
    announceResults(*tabla_, *txtTol_, r, lectura_.tolerancia());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A second close request that reaches here while the farewell box is open
    // belongs to the close already under way; one that Qt drops, as it blocks
    // the window, ends the box (farewell.h).
    if (despedida_) {
        event->ignore();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tituloAplicacion_, texts::kFarewell, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("despedida"));
    box.button(QMessageBox::Ok)->setText(texts::kFarewellOk);
    describeFarewell(box, spokenFarewell());
    despedida_ = &box;
    farewell::show(box, *this);
    despedida_ = nullptr;
    // However the box was dismissed, the close goes ahead.
    event->accept();
}
