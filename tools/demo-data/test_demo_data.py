#!/usr/bin/env python3
"""The generator writes a complete working folder for every language, and the
checker finds what a missing or diverging language file would break.

Usage: python3 tools/demo-data/test_demo_data.py
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_demo_data  # noqa: E402
import make_demo_data  # noqa: E402
import texts_de  # noqa: E402


def edit(path, old, new):
    with open(path, "rb") as f:
        data = f.read()
    assert old.encode() in data, (path, old)
    # A file of its own: the case's folder links to the clean one's files.
    os.remove(path)
    with open(path, "wb") as f:
        f.write(data.replace(old.encode(), new if isinstance(new, bytes) else new.encode(), 1))


def remove(path):
    os.remove(path)


class DemoData(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.clean = os.path.join(cls.tmp, "clean")
        del texts_de.MISSING[:]
        argv = sys.argv
        sys.argv = ["make_demo_data.py", cls.clean]
        try:
            make_demo_data.main()
        finally:
            sys.argv = argv

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_generated_folder_is_complete_and_fully_german(self):
        self.assertEqual(texts_de.MISSING, [])
        problems, counts = check_demo_data.check(self.clean)
        self.assertEqual(problems, [])
        self.assertEqual(set(counts), {"QV7(100)", "QV7(110)", "QM3(200)", "QL2(090)"})
        with open(os.path.join(self.clean, "HQDT284.ini"), encoding="utf-8", newline="") as f:
            self.assertIn("[Language]\r\nEnglish=0\r\nGerman=1\r\n", f.read())
        with open(os.path.join(self.clean, "lng", "German.ini"), encoding="utf-8", newline="") as f:
            self.assertIn("Message1=Bestätigung\r\n", f.read())

    def test_checker_finds_each_fault(self):
        ger_ini = os.path.join("lng", "German.ini")
        qv7 = os.path.join("dat", "QV7(110)")
        cases = [
            ("language file missing",
             lambda r: remove(os.path.join(r, ger_ini)), "missing"),
            ("message key dropped",
             lambda r: edit(os.path.join(r, ger_ini), "Message5=", "Message5x="), "[General] keys differ"),
            ("keys swapped",
             lambda r: edit(os.path.join(r, ger_ini), "Check11=Nummer senden\r\nCheck12=Rundruf",
                            "Check12=Rundruf\r\nCheck11=Nummer senden"), "order"),
            ("number changed in a message",
             lambda r: edit(os.path.join(r, ger_ini), "von -1000 bis 1000", "von -100 bis 1000"), "numbers of"),
            ("filter pattern translated",
             lambda r: edit(os.path.join(r, ger_ini), "|*.hqdt|Alle", "|*.hqd|Alle"), "filter patterns"),
            ("text left empty",
             lambda r: edit(os.path.join(r, ger_ini), "Menu11=Neu", "Menu11="), "Menu11: empty"),
            ("not UTF-8",
             lambda r: edit(os.path.join(r, ger_ini), "Bestätigung", "Best\xe4tigung".encode("latin-1")), "not UTF-8"),
            ("type help missing",
             lambda r: remove(os.path.join(r, "dat", "QM3(200)", "QM3(Ger).hlp")), "QM3(Ger).hlp"),
            ("limit differs from English",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).inv"), "36000,0,1,#.#", "36001,0,1,#.#"),
             "fields [10] differ"),
            ("parameter line dropped",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).inv"), '0001,0,0,"Automatische Drehmomentanhebung",'
                            '"AU2",,2,0,0,2,0,0,#,1,-,0\r\n', ""), "(missing ['0001'], extra [])"),
            ("menu flag differs in the type info",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).ini"), "Adv13=1", "Adv13=0"), "Adv13"),
            ("help anchor missing",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).html"), '<a name="0880">', ""), "anchor for 0880"),
            ("language without any files",
             lambda r: edit(os.path.join(r, "HQDT284.ini"), "German=1", "German=1\r\nFrench=1"), "QL2(Fre).inv"),
            ("two languages with one prefix",
             lambda r: edit(os.path.join(r, "HQDT284.ini"), "German=1", "German=1\r\nGermanic=1"),
             "first three letters"),
            ("decimal-comma flag not a flag",
             lambda r: edit(os.path.join(r, "HQDT284.ini"), "German=1", "German=yes"), "decimal-comma"),
            ("motor types of the language missing",
             lambda r: edit(os.path.join(r, "dat", "Motor.ini"), "[Type(Ger)]", "[Typ(Ger)]"), "no [Type(Ger)]"),
            ("a dialog's title differs from its menu item",
             lambda r: edit(os.path.join(r, ger_ini), "Form=Statusanzeige einstellen", "Form=Betriebsanzeige einstellen"),
             "'Status monitor setting' is named"),
            ("a menu item and the title of its dialog differ",
             lambda r: edit(os.path.join(r, ger_ini), "Form=Abschaltvermeidung einstellen",
                            "Form=Abschaltfreier Betrieb (Störung vermeiden)"),
             "[Main] Menu3c 'Abschaltvermeidung einstellen' opens the dialog titled [Std9-1]"),
            ("a wizard page with its own Back button",
             lambda r: edit(os.path.join(r, ger_ini), "Button2=<< Zurück\r\nButton3=Weiter >>\r\nButton4=Abbrechen\r\n"
                            "Button5=Klemmen...", "Button2=< Zurück\r\nButton3=Weiter >>\r\nButton4=Abbrechen\r\n"
                            "Button5=Klemmen..."),
             "German.ini: the wizard's Back button reads '<< Zurück' ([Std1] Button4) and '< Zurück' ([Std3-1] Button2)"),
            ("an English wizard page with its own Next button",
             lambda r: edit(os.path.join(r, "lng", "English.ini"), "Button3=Next >>\r\nButton4=Cancel\r\nButton5=Terminal...",
                            "Button3=Next >\r\nButton4=Cancel\r\nButton5=Terminal..."),
             "English.ini: the wizard's Next button reads"),
            ("a second word for deceleration",
             lambda r: edit(os.path.join(r, ger_ini), "Label5=Rücklaufzeit (s)", "Label5=Tieflaufzeit (s)"),
             "without 'rücklauf'"),
            ("a parameter title with a second word for deceleration",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).inv"), '"Rücklaufzeit 1"', '"Tieflaufzeit 1"'),
             "without 'rücklauf'"),
            ("forward run with jog coded as plain jog",
             lambda r: edit(os.path.join(r, qv7, "QV7(Eng).ini"), "TB(F+JOG)=42", "TB(F+JOG)=8"),
             "and TB(F+JOG) share the input function code 8"),
            ("drooping coded as vector control",
             lambda r: edit(os.path.join(r, qv7, "QV7(Eng).ini"), "Pt(Drp)=10", "Pt(Drp)=3"),
             "share the control mode code 3"),
            ("PG feedback coded as the torque dialog's PG mode",
             lambda r: edit(os.path.join(r, qv7, "QV7(Eng).ini"), "Pt(PG)=11", "Pt(PG)=8"),
             "the fixed mode 8 and Pt(PG) share the control mode code 8"),
            ("a parameter titled as another box of the dialog that writes it",
             lambda r: edit(os.path.join(r, "dat", "QM3(200)", "QM3(Ger).inv"),
                            '0733,0,0,"Sperre Frequenzeinstellung am Bedienfeld"', '0733,0,0,"Sperre Parameter lesen/schreiben"'),
             "0733 'Sperre Parameter lesen/schreiben' names [Std8] Check13S"),
            ("the panel mask titled as the parameter lock",
             lambda r: edit(os.path.join(r, qv7, "QV7(Eng).inv"), '"Panel operation prohibition"',
                            '"Parameter setting prohibition"'),
             "0730 'Parameter setting prohibition' names [Std8] Check1"),
            ("program help missing",
             lambda r: remove(os.path.join(r, "HQDT284(Ger).html")), "HQDT284(Ger).html"),
            ("button names in help written as raw brackets",
             lambda r: edit(os.path.join(r, "HQDT284(Eng).html"), "&lt; and &gt; turn it", "< and > turn it"),
             "HQDT284(Eng).html line 48: raw '<' in help text"),
            ("a raw ampersand in a type's help",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).html"), "Bit 2: Sondermotor", "Bit 2 & 3: Sondermotor"),
             "raw '&' in help text"),
            ("a key name written as a tag in help",
             lambda r: edit(os.path.join(r, "HQDT284(Ger).html"), "&lt; und &gt; blättern", "<Bild auf> blättern"),
             "'<Bild auf>' is no help markup"),
            ("0105's choices swapped in German",
             lambda r: edit(os.path.join(r, qv7, "QV7(Ger).html"), "0: Abbremsen bis Halt; 1: Rückwärts",
                            "0: Rückwärts; 1: Abbremsen bis Halt"),
             "QV7(Ger).html: 0105 0 is 'Rückwärts'"),
            ("0017's bits swapped",
             lambda r: edit(os.path.join(r, qv7, "QV7(Eng).html"), "Bit 0: overload stall, bit 1: no overload trip",
                            "Bit 0: no overload trip, bit 1: overload stall"),
             "QV7(Eng).html: 0017 bit 0 is 'no overload trip'"),
            ("the motor dialog's box captioned as the other bit of 0017",
             lambda r: edit(os.path.join(r, ger_ini), "Check2=Überlastabschaltung verwenden",
                            "Check2=Überlast-Kippschutz verwenden"),
             "German.ini: [Std2] Check2 'Überlast-Kippschutz verwenden' writes 0017 bit 1"),
            ("terminal parameters on a type without terminals",
             lambda r: edit(os.path.join(r, "dat", "QL2(090)", "QL2(Eng).ini"),
                            "[Input Terminal]\r\nF110=F\r\nF111=R\r\nF112=S1\r\nF113=S2\r\n", "[Input Terminal]\r\n"),
             "0110 is an input terminal function parameter, but [Input Terminal] names no terminal"),
            ("an output terminal parameter without output functions",
             lambda r: edit(os.path.join(r, "dat", "QL2(090)", "QL2(Eng).ini"), "[Output Terminal Function]",
                            "[Output Terminal Functions]"),
             "output terminal function parameters ['0130'], but no [Output Terminal Function]"),
            ("function codes out of list order",
             lambda r: edit(os.path.join(r, "dat", "QL2(090)", "QL2(Eng).ini"), "Free run=7\r\nDC braking=8",
                            "Free run=8\r\nDC braking=7"),
             "[Input Terminal Function] codes"),
            ("a terminal's limits leave out listed functions",
             lambda r: edit(os.path.join(r, "dat", "QL2(090)", "QL2(Eng).inv"),
                            '"Input terminal 1 function","F110",,2,0,0,8', '"Input terminal 1 function","F110",,2,0,0,5'),
             "0110 limits 0..5 leave out codes"),
            ("a terminal shipped with an unlisted function",
             lambda r: edit(os.path.join(r, "dat", "QL2(090)", "QL2(Eng).inv"),
                            '0130,0,3,"Output terminal 1 function"', '0130,0,9,"Output terminal 1 function"'),
             "0130 ships code 9"),
        ]
        for what, spoil, expected in cases:
            with self.subTest(what):
                root = os.path.join(self.tmp, "case")
                shutil.rmtree(root, ignore_errors=True)
                shutil.copytree(self.clean, root, copy_function=os.link)
                spoil(root)
                problems, _counts = check_demo_data.check(root)
                self.assertTrue(any(expected in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
