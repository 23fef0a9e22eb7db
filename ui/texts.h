// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The program's own Spanish texts, kept in one place. The colour and tolerance
// names are not here: the model owns them.
namespace texts {

inline const QString kApplicationTitle = QStringLiteral("Quembar Tarvolin");
// Ten blanks between the name and the first run of equals signs.
inline const QString kWindowTitle =
    QStringLiteral("Quembar Tarvolin          ======= Ilvaneth =======");

inline const QString kHeading = QStringLiteral("Sacar el valor de una Resistencia");
inline const QString kFirstLabel = QStringLiteral("Primer Valor:");
inline const QString kSecondLabel = QStringLiteral("Segundo Valor:");
inline const QString kThirdLabel = QStringLiteral("Tercer Valor::");
inline const QString kToleranceLabel = QStringLiteral("Tolerancia:");
inline const QString kCalculate = QStringLiteral("&Calcular");
inline const QString kResultsFrame = QStringLiteral("Tabla de Resultados");

inline const QString kInitialColour = QStringLiteral("Negro");
// Only the text shown before the first pick; the gold entry is "Dorado".
inline const QString kInitialTolerance = QStringLiteral("Oro");

// Three lines, each ended from the next by a lone carriage return.
inline const QString kFarewell = QStringLiteral(
    "Programado Por: Ilvaneth\r"
    "\u00A1Gracias por Utilizar mi Software!\r"
    "Hecho en M\u00E9xico");

// The farewell box's button. Set by the program, not left to the platform
// theme: KDE's (plasma-integration) names the standard buttons from its own
// catalogue, in the locale's language, over Qt's Spanish one.
inline const QString kFarewellOk = QStringLiteral("Aceptar");

// What a screen reader is told of the things that are only pictures. No
// punctuation that the window does not show: at a screen reader's usual
// level a colon is read out as "dos puntos", and at the highest every comma
// as "coma".
inline const QString kBandFirst = QStringLiteral("Primera banda primer d\u00EDgito %1 %2");
inline const QString kBandSecond = QStringLiteral("Segunda banda segundo d\u00EDgito %1 %2");
inline const QString kBandMultiplier = QStringLiteral("Tercera banda multiplicador %1 por %2");
inline const QString kBandTolerance = QStringLiteral("Cuarta banda tolerancia %1 %2");
inline const QString kBandToleranceNone = QStringLiteral("Cuarta banda tolerancia sin banda %1");
inline const QString kResistorPicture = QStringLiteral("Dibujo de la resistencia");
inline const QString kResistorPictureDescription = QStringLiteral(
    "Resistencia vista de lado con sus cuatro bandas de color pintadas como se eligieron "
    "en las listas");
// The units by their SI names, as Mexico's NOM-008-SCFI writes them: the
// singular after a value of exactly 1 ("1 ohm", "1 kiloohm"), the plural
// after any other ("0.001 kiloohms", "1.5 kiloohms", "0 ohms") and where a
// unit is named alone ("Valor en ohms").
inline const QString kOhm = QStringLiteral("ohm");
inline const QString kOhms = QStringLiteral("ohms");
inline const QString kKiloOhm = QStringLiteral("kiloohm");
inline const QString kKiloOhms = QStringLiteral("kiloohms");
inline const QString kMegaOhm = QStringLiteral("megaohm");
inline const QString kMegaOhms = QStringLiteral("megaohms");
inline const QString kValueIn = QStringLiteral("Valor en %1");
// What a list's accessible action, the one that opens it, is said to do. Qt
// has a description of its own, which its Spanish catalogue gives half in
// English ("Abrir el men\u00FA desplegable del combo box"); the program's
// is this (translation.h).
inline const QString kOpenListAction = QStringLiteral("Abrir la lista desplegable");

// What a screen reader says where the window shows symbols or punctuation
// that would be read out as such ("siete igual", "dos puntos") or, at the
// punctuation level "none", left out ("5" for "± 5%"). The title's and the
// farewell's words are made from the texts above (spoken_texts.h).
inline const QString kToleranceSpoken = QStringLiteral("m\u00E1s o menos %1 por ciento");
// The signs of "± 5%" in words.
inline const QString kPlusMinusSpoken = QStringLiteral("m\u00E1s o menos");
inline const QString kPercentSpoken = QStringLiteral("por ciento");
// After Calcular: the value in ohms, kiloohms and megaohms, each with its
// unit (kValueWithUnit), and the tolerance.
inline const QString kResultsSpoken = QStringLiteral("%1 %2 %3 tolerancia %4");
// %1: a value as the window shows it, %2: its unit.
inline const QString kValueWithUnit = QStringLiteral("%1 %2");

inline const QString kNoDisplay = QStringLiteral(
    "quembar-tarvolin: no se encontr\u00F3 ninguna pantalla gr\u00E1fica "
    "(no est\u00E1n definidas ni DISPLAY ni WAYLAND_DISPLAY); el programa necesita un "
    "escritorio para abrir su ventana.");

// %1: each display, in guillemets, joined by kDisplayNeither.
inline const QString kDisplayUnreachable = QStringLiteral(
    "quembar-tarvolin: no se pudo abrir la pantalla gr\u00E1fica %1; "
    "compruebe que el escritorio est\u00E1 en marcha.");
inline const QString kDisplayNeither = QStringLiteral(" ni ");
// In kDisplayUnreachable's list, for X11 where no display was given.
inline const QString kX11Unset = QStringLiteral("de X11 (DISPLAY no est\u00E1 definida)");

// %1: what QT_QPA_PLATFORM or -platform says, in guillemets.
inline const QString kPlatformNone = QStringLiteral(
    "quembar-tarvolin: el valor %1 de QT_QPA_PLATFORM o de -platform no es el nombre de "
    "ninguna plataforma de Qt; quite la variable o la opci\u00F3n para que el programa la elija, "
    "o indique una, como xcb o wayland.");
inline const QString kPlatformUnknown = QStringLiteral(
    "quembar-tarvolin: Qt no tiene ninguna plataforma llamada %1 (QT_QPA_PLATFORM o -platform); "
    "quite la variable o la opci\u00F3n para que el programa la elija, o indique una "
    "instalada, como xcb o wayland.");

// %1: Qt's platform plugin, in guillemets, %2: the Debian package that brings it.
inline const QString kPluginMissing = QStringLiteral(
    "quembar-tarvolin: falta el complemento %1 de Qt con el que el programa "
    "abre su ventana; instale el paquete %2.");

// A D-Bus bus that takes the program's connection and never answers
// (bus_probe.h): the window opens without it.
inline const QString kSessionBusSilent = QStringLiteral(
    "quembar-tarvolin: el bus de sesi\u00F3n de D-Bus no responde; la ventana se abre sin \u00E9l, "
    "y un lector de pantalla no podr\u00E1 leerla.");
inline const QString kAccessibilityBusSilent = QStringLiteral(
    "quembar-tarvolin: el bus de accesibilidad no responde; la ventana se abre sin \u00E9l, "
    "y un lector de pantalla no podr\u00E1 leerla.");

// Limits of the process too tight for the window (limits.h). %1: the
// limit, %2: what the program needs.
inline const QString kTooFewOpenFiles = QStringLiteral(
    "quembar-tarvolin: el l\u00EDmite de archivos abiertos (ulimit -n) es %1, y el programa "
    "necesita al menos %2 para abrir su ventana.");
inline const QString kTooLittleAddressSpace = QStringLiteral(
    "quembar-tarvolin: el l\u00EDmite de memoria virtual (ulimit -v) es de %1 MiB, y el "
    "programa necesita al menos %2 MiB para abrir su ventana.");

inline const QString kDisplayLost = QStringLiteral(
    "quembar-tarvolin: se perdi\u00F3 la conexi\u00F3n con la pantalla gr\u00E1fica "
    "\u00AB%1\u00BB; el programa se cierra.");

}  // namespace texts
