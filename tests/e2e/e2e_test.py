"""The three programs run as a person runs them: built, as processes of their own, on an X server
with a window manager, driven by clicks and keys, checked by what the screen, the process list
and the files show."""

import math
import os
import subprocess
import unittest

from desktop import process_alive
from session import (CONSUMER_PANEL, DOWN_THE_DRAIN_PANEL, INDUSTRIAL_RELEASES_PANEL,
                     END_WITHIN, KIV_WINDOW, MAIN_PAGE_HELP, EndToEndTest, read_rows)


PREDICTOR = "Ombrix 2014 Downwind Concentration Predictor"
RELEASE_FORM = "Screening Level Inputs"
HELP_VIEWER = "Help"

# The consumer model's window, on a 1280 x 1024 screen.
KIV_FILE_MENU = 20
KIV_EXIT_ITEM = (45, 53)
KIV_HELP_MENU = 136
KIV_HELP_ITEM = (190, 30)
KIV_BEGIN_NEW = (358, 294)
KIV_OPEN_EXISTING = (358, 322)
KIV_IDENTIFICATION = (580, 93)
KIV_PRODUCT = (580, 121)

# The release form and the predictor.
THIRD_RELEASE_ROW = (78, 143)
STACK_RELEASE = (483, 276)
CALCULATE_AIR_CONCENTRATION = (400, 331)
SUBMIT_TO_MODEL = (-243, -48)
RETURN_FROM_PREDICTOR = (-84, -48)

# The down-the-drain form.
PRODUCTION_VOLUME = (206, 84)
RUN_DISPOSAL_MODEL = (146, 233)

NYROUT_FIELDS = ("KIV_SCEN", "PRODNAME", "WTFRAC_MED", "WTFRAC_90", "BW", "INHALE", "CANCERAT",
                 "SA_BODY", "SA_HAND", "ED_KIV")


def nyrout_values(path):
    with open(path, encoding="cp1252") as handed_back:
        lines = handed_back.read().split("\n")
    values = {"KIV_SCEN": int(lines[0]), "PRODNAME": lines[1].rstrip("\r")}
    for name, line in zip(NYROUT_FIELDS[2:], lines[2:10]):
        values[name] = float(line)
    return values


class ConsumerModelFromTheMainPage(EndToEndTest):
    """Main page of DEMO-0001, "Consumer Exposure Pathway", a product typed in the consumer
    model, and its end by File > Exit or by its close box."""

    def run_consumer_model(self, end):
        d = self.desktop
        main_page = self.open_main_page_of_demo_case()
        nyrout = os.path.join(self.program, "kiv", "nyrout.txt")
        self.assertFalse(os.path.exists(nyrout))
        d.click(main_page, *CONSUMER_PANEL, '"Consumer Exposure Pathway"')
        kiv = d.wait_window(KIV_WINDOW, not_owner=self.main_pid, timeout=90)
        self.assertTrue(process_alive(kiv.pid))
        self.assert_in_front(kiv, main_page)

        d.click(kiv, *KIV_PRODUCT, "the product name")
        d.key("ctrl+a")
        d.type_text("Floor wax")
        d.key("Tab")
        end(kiv)
        # The case was not run: the consumer model says it hands back the inputs only.
        self.answer_note("Note", kiv.pid, waiting=main_page)
        d.wait_window_gone(kiv)
        d.wait_process_end(kiv.pid, "the consumer model kiv32, its window closed", END_WITHIN)

        self.assertTrue(os.path.exists(nyrout), "the consumer model wrote no nyrout.txt")
        handed_back = nyrout_values(nyrout)
        self.assertEqual(handed_back["PRODNAME"], "Floor wax")
        # The main program reads the hand-back into release 1 and takes input again.
        self.leave_main_page(main_page)
        row = self.scenario_rows()["DEMO-0001,1"]
        for name, value in handed_back.items():
            self.assertEqual(row[name], value, f"{name} of DEMO-0001,1")
        self.quit_main_program()

    def test_file_exit_ends_it_and_hands_the_case_back(self):
        self.run_consumer_model(lambda kiv: self.desktop.click_menu_item(
            kiv, KIV_FILE_MENU, *KIV_EXIT_ITEM, "File > Exit"))

    def test_close_box_ends_it_and_hands_the_case_back(self):
        self.run_consumer_model(self.desktop.click_close_box)


class PredictorFromTheReleaseForm(EndToEndTest):
    """Release 3 of DEMO-0001 (a stack release of 1 kg/site/day) changed to 2 kg/site/day,
    "Calculate Air Concentration", the model run, "Return to Ombrix 2014"."""

    def test_air_concentrations_come_back_into_the_row(self):
        d = self.desktop
        main_page = self.open_main_page_of_demo_case()
        before = self.scenario_rows()["DEMO-0001,3"]
        self.assertEqual(before["INCINREL"], 1.0)
        d.click(main_page, *INDUSTRIAL_RELEASES_PANEL, "the industrial releases panel")
        form = d.wait_window(RELEASE_FORM, owner=self.main_pid)
        d.click(form, *THIRD_RELEASE_ROW, "the row DEMO-0001,3")
        d.click(form, *STACK_RELEASE, "the stack release")
        d.key("ctrl+a")
        d.type_text("2")
        d.key("Tab")
        d.click(form, *CALCULATE_AIR_CONCENTRATION, '"Calculate Air Concentration"')
        predictor = d.wait_window(PREDICTOR, not_owner=self.main_pid, timeout=90)
        self.assert_in_front(predictor, form)

        d.click(predictor, *SUBMIT_TO_MODEL, '"Submit to PLUMO3 Model"')
        # A plume's concentrations are in proportion to what the stack releases (to the five
        # digits the dispersion model writes).
        expected = 2 * before["IREL_DOWN"]
        d.wait_for("the predictor to store the stack's annual concentration",
                   lambda: math.isclose(self.scenario_rows()["DEMO-0001,3"]["IREL_DOWN"],
                                        expected, rel_tol=1e-4), 120)
        d.click(predictor, *RETURN_FROM_PREDICTOR, '"Return to Ombrix 2014"')
        d.wait_process_end(predictor.pid, "the predictor chimramn", END_WITHIN)

        # The release form takes input again: its close box stores the release and closes it.
        d.click_close_box(form)
        d.wait_window_gone(form)
        row = self.scenario_rows()["DEMO-0001,3"]
        self.assertEqual(row["INCINREL"], 2.0)
        self.assertAlmostEqual(row["IREL_DOWN"] / before["IREL_DOWN"], 2.0, delta=2e-4)
        self.assertAlmostEqual(row["ACUTE_CONC"] / before["ACUTE_CONC"], 2.0, delta=2e-4)
        self.assertEqual(row["IREL_DOWNF"], 0.0)
        self.assertEqual(row["ACUTECONCF"], 0.0)
        with open(os.path.join(self.program, "chimra.out")) as handed_back:
            lines = handed_back.read().split("\n")
        self.assertEqual([float(line) for line in lines[:4]],
                         [row["IREL_DOWN"], row["ACUTE_CONC"], row["IREL_DOWNF"],
                          row["ACUTECONCF"]])
        self.leave_main_page(main_page)
        self.quit_main_program()


class HelpAnswersAtOnce(EndToEndTest):
    """Help opens the viewer's window and leaves the asking window answering."""

    def test_main_page_help(self):
        d = self.desktop
        main_page = self.open_main_page_of_demo_case()
        d.click(main_page, *MAIN_PAGE_HELP, 'the main page\'s "Help"')
        viewer = d.wait_window(HELP_VIEWER, not_owner=self.main_pid)
        self.leave_main_page(main_page)
        self.assertIn(viewer.id, d.client_ids(), "the viewer closed with the page")
        self.quit_main_program()

    def test_consumer_model_help(self):
        d = self.desktop
        kiv, process = self.start_consumer_model_alone()
        d.click_menu_item(kiv, KIV_HELP_MENU, *KIV_HELP_ITEM, "Help > KIV Help Screen")
        viewer = d.wait_window(HELP_VIEWER, not_owner=process.pid)
        # File > Exit is answered at once: the program ends, the viewer stays.
        d.click_menu_item(kiv, KIV_FILE_MENU, *KIV_EXIT_ITEM, "File > Exit")
        d.wait_process_end(process.pid, "the consumer model kiv32", END_WITHIN)
        self.assert_ended_by_itself(process, "kiv32.log")
        self.assertIn(viewer.id, d.client_ids(), "the viewer closed with the consumer model")


class DownTheDrain(EndToEndTest):
    """Main page, "Down The Drain", a production volume typed, the model run, the form closed."""

    def test_run_and_close(self):
        d = self.desktop
        main_page = self.open_main_page_of_demo_case()
        d.click(main_page, *DOWN_THE_DRAIN_PANEL, '"Down The Drain"')
        form = d.wait_window("Disposal Model", owner=self.main_pid)
        d.click(form, *PRODUCTION_VOLUME, "the production volume")
        d.key("ctrl+a")
        d.type_text("10000")
        d.key("Tab")
        d.click(form, *RUN_DISPOSAL_MODEL, '"Run the Disposal Model"')
        self.answer_note("Note", self.main_pid)
        document = os.path.join(self.program, "results", "DEMO-00011.dtd.wpd")
        text = subprocess.run(["wpd2text", document], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("Production volume: 1.00E+04 kg/yr", text)
        # 80 % of what goes down the drain is removed in treatment.
        pre = float(text.split("Pre-treatment release:")[1].split()[0])
        post = float(text.split("Post-treatment release:")[1].split()[0])
        self.assertAlmostEqual(post / pre, 0.2, delta=0.01)
        d.click_close_box(form)
        d.wait_window_gone(form)
        self.leave_main_page(main_page)
        self.quit_main_program()


class ConsumerModelAlone(EndToEndTest):
    """The consumer model started by hand in its folder: a new case saved at Exit, opened again,
    changed and saved under another name at Exit."""

    def save_at_exit(self, kiv, process, path):
        d = self.desktop
        d.click_menu_item(kiv, KIV_FILE_MENU, *KIV_EXIT_ITEM, "File > Exit")
        dialog = d.wait_window("Save File", owner=process.pid)
        d.wait_active(dialog)
        d.type_text(path)
        d.key("Return")
        d.wait_process_end(process.pid, "the consumer model kiv32 after its save", END_WITHIN)
        self.assert_ended_by_itself(process, "kiv32.log")

    def type_into(self, kiv, point, what, text):
        d = self.desktop
        d.click(kiv, *point, what)
        d.key("ctrl+a")
        d.type_text(text)
        d.key("Tab")

    def test_new_open_save_exit(self):
        d = self.desktop
        cases = os.path.join(self.artifacts, "cases")
        os.makedirs(cases)
        first = os.path.join(cases, "waxcase.dbf")
        second = os.path.join(cases, "carcase.dbf")

        kiv, process = self.start_consumer_model_alone()
        d.click(kiv, *KIV_BEGIN_NEW, '"Begin New KIV Run"')
        self.type_into(kiv, KIV_IDENTIFICATION, "the identification number", "E2E-7")
        self.type_into(kiv, KIV_PRODUCT, "the product", "Floor wax")
        self.save_at_exit(kiv, process, first)
        self.assertEqual(
            [(r["PMN_ID"], r["PRODUCT"]) for r in read_rows(first).values()],
            [("E2E-7", "Floor wax")])

        kiv, process = self.start_consumer_model_alone()
        d.click(kiv, *KIV_OPEN_EXISTING, '"Open Existing KIV File"')
        dialog = d.wait_window("Open File", owner=process.pid)
        d.wait_active(dialog)
        d.type_text(first)
        d.key("Return")
        d.wait_window_gone(dialog)
        self.type_into(kiv, KIV_PRODUCT, "the product", "Car wax")
        self.save_at_exit(kiv, process, second)
        # The identification came from the opened case; the first file is as it was.
        self.assertEqual(
            [(r["PMN_ID"], r["PRODUCT"]) for r in read_rows(second).values()],
            [("E2E-7", "Car wax")])
        self.assertEqual(
            [(r["PMN_ID"], r["PRODUCT"]) for r in read_rows(first).values()],
            [("E2E-7", "Floor wax")])


if __name__ == "__main__":
    unittest.main()
