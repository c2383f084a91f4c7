#pragma once

class QCheckBox;
class QObject;
class QWidget;

namespace db {
class Field;
}

// Makes the check boxes that sit directly on one container (panel or group box) behave as one radio
// group whose value is an integer or Boolean field. Each box stands for the value in its dynamic
// property "Tag" (TMyRadioGroup::TagEigenschaft); other controls on the container are ignored.
class TMyRadioGroup
{
public:
    static constexpr const char* TagEigenschaft = "Tag";
    // Stands for an empty field: no box carries it.
    static constexpr int LeererWert = -123;

    // Checks the box of the field's value: none when its text is empty, for a Boolean field the box
    // tagged 1 (True) or 0 (False), otherwise the box tagged with the field's integer value.
    void WertAnzeigen(QWidget* Container, const db::Field& Feld);
    // Checks every check box of the container tagged Tag and unchecks the others, without their
    // change signals.
    void TagAuswaehlen(QWidget* Container, int Tag);
    // TagAuswaehlen(Box's container, Box's tag); does nothing while the group is suspended.
    void GruppeAbgleichen(QCheckBox* Box);
    // After a click on a box of the group: adjusts the group, and when the box is checked and the
    // field is given, writes the box's value unless the field already holds it (True for tag 1 and
    // False otherwise in a Boolean field, the tag in any other). The field is written only while its
    // data set is in edit or insert state; otherwise only the boxes move.
    void KlickUebernehmen(QObject* Box, db::Field* Feld);

private:
    bool m_aktiv = false; // re-entry guard against the change signals that checking may cause
};

// The one group object of the program.
extern TMyRadioGroup MyRadioGroup;

// While above 0, GruppeAbgleichen does nothing (a screen loading a record into its boxes raises it).
extern int RadioGroupSperrzaehler;
void RadioGroupAnhalten();
void RadioGroupFortsetzen();

int TagVon(const QObject* Box);
