#pragma once

struct Versandstatus;
class QLabel;
class QProgressBar;

// The status line and the progress bar of the sending dialogs: plain, bold red or bold green text; the
// bar as the rules set it.
void StatuszeileBinden(QLabel& status, QProgressBar& fortschritt, const Versandstatus& zustand);

// Paints what changed while a transfer keeps the main thread busy; takes no input meanwhile.
void VersandanzeigeAuffrischen();
