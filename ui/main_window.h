// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one window of the program, "franjas".
//
// How the pieces meet: the window owns the reading (model/reading.h) for its
// whole life, and is built from the layout table (layout.h). Each event has
// one handler named after its control: a pick in a list hands the list's text
// to the reading and applies the band change that comes back; Calcular asks
// the reading for the four result texts and shows the results frame. At load
// the reading's own bands() paint the four bands, through the same path as a
// pick. The window decides nothing about colours or numbers.
//
// The opening animation (unroll.h) is an object of its own that grows the
// window while the user may already work in it; the two share nothing but the
// window's geometry.

#include <QWidget>
#include <array>
#include <optional>

#include "model/reading.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class Band;
class PickList;
class Unroll;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // How the window is built. Whole: all of it in the constructor, so that
    // it can be looked at as soon as it exists. FirstFrameFirst, as the
    // program builds it: what its first frame, the strip, does not show (the
    // results frame, hidden until Calcular, and the heading's fit to its
    // text, below the strip) is done once that frame is on screen, or sooner
    // where a screen reader listens or Calcular needs it.
    enum class Build { Whole, FirstFrameFirst };

    explicit MainWindow(QWidget* parent = nullptr);
    explicit MainWindow(Build build, QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window tests read the reading and the message boxes' title, which
    // no widget shows, through it (tests/ui/window_fixture.h).
    friend struct WindowProbe;

    void createControls();
    void createResultsFrame();
    void complete();
    void setTabOrder();

    // Event handlers, one per control event.
    void formLoad();
    void cmbcolor1Click();
    void cmbcolor2Click();
    void cmbcolor3Click();
    void cmbtoleranciaClick();
    void cmdcalcularClick();

    void applyBandChange(const std::optional<colorcode::BandChange>& change);
    void pick(const std::optional<colorcode::BandChange>& change);

    colorcode::Reading lectura_;
    // The title of message boxes, set at load; not the title bar text.
    QString tituloAplicacion_;

    Unroll* unroll_ = nullptr;
    std::array<Band*, 4> franjas_{};
    QLabel* heading_ = nullptr;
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
};
