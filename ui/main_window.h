// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one window of the program, "franjas".
//
// How the pieces meet: the window owns the reading (model/reading.h) for its
// whole life. Each event has one handler named after its control: a pick in a
// list hands the list's text to the reading and applies the band change that
// comes back; Calcular asks the reading for the four result texts and shows
// the results frame. The window decides nothing about colours or numbers.
//
// The opening animation is the timer Efecto: it runs from the window's
// creation, and every tick reads the window's outer height and top edge back,
// grows the height by 200 twips and lifts the top by 100, so the window
// unrolls about its centre; once the height reaches 7000 twips the timer
// stops for good. Ticks that come before the window manager has told us the
// frame's size do nothing, so no step ever works from a frame that is not
// known yet; nor does a tick while the window manager has not yet answered
// the previous step, whose old geometry would otherwise be read back late
// and undo a step.

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "model/reading.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTimer;
class Band;
class LeaderLine;
class PickList;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidthTwips = 8025;
    static constexpr int kStripHeightTwips = 30;
    static constexpr double kGrowthTwips = 200;
    static constexpr double kLiftTwips = 100;
    static constexpr double kStopHeightTwips = 7000;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const colorcode::Reading& reading() const { return lectura_; }
    // The title of message boxes, set at load; not the title bar text.
    const QString& applicationTitle() const { return tituloAplicacion_; }

    // The farewell box while it is open, for whoever needs to answer it.
    QMessageBox* farewellBox() const { return despedida_; }

signals:
    // After each step of the opening animation, with the window's outer
    // geometry as read back before and after the step.
    void animationStepped(const QRect& before, const QRect& after);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createResultsFrame();
    void setTabOrder();

    // Event handlers, one per control event.
    void formLoad();
    void cmbcolor1Click();
    void cmbcolor2Click();
    void cmbcolor3Click();
    void cmbtoleranciaClick();
    void cmdcalcularClick();
    void efectoTimer();

    void applyBandChange(const std::optional<colorcode::BandChange>& change);
    void describeBand(int index, const QString& colourName);
    void centreOnScreen();
    bool frameKnown();
    bool previousStepAnswered() const;

    colorcode::Reading lectura_;
    QString tituloAplicacion_;

    QTimer* efecto_ = nullptr;
    QLabel* image1_ = nullptr;
    std::array<Band*, 4> franjas_{};
    std::array<LeaderLine*, 8> lines_{};
    PickList* cmbcolor1_ = nullptr;
    PickList* cmbcolor2_ = nullptr;
    PickList* cmbcolor3_ = nullptr;
    PickList* cmbtolerancia_ = nullptr;
    std::array<PickList*, 4> lists_{};  // in band order
    QPushButton* cmdcalcular_ = nullptr;
    QGroupBox* tabla_ = nullptr;
    QLineEdit* txtO_ = nullptr;
    QLineEdit* txtKO_ = nullptr;
    QLineEdit* txtMO_ = nullptr;
    QLineEdit* txtTol_ = nullptr;

    QMessageBox* despedida_ = nullptr;
    bool centred_ = false;
    QElapsedTimer sinceExposed_;
    // The geometry the last step asked the platform for, until it reports it.
    QRect awaited_;
    QElapsedTimer sinceRequest_;
};
