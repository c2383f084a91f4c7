#pragma once

class Statistikversand;
struct Versandstatus;
class QLabel;
class QProgressBar;

// The status line and the progress bar of the sending dialogs: plain, bold red or bold green text; the
// bar as the rules set it.
void StatuszeileBinden(QLabel& status, QProgressBar& fortschritt, const Versandstatus& zustand);

// Paints what changed while the sending keeps the main thread busy. Input is taken only while a transfer
// is on the way (the window then offers nothing but its stop); otherwise it waits.
void VersandanzeigeAuffrischen(bool eingabenZulassen);

// A sending dialog asked to close while a transfer runs stops the transfer and stays open, to show how it
// ended: true then.
bool UebertragungStattSchliessenAbbrechen(Statistikversand& versand);
