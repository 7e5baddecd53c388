"""The three programs run as a person runs them: built, as processes of their own, on an X server
with a window manager, driven by clicks and keys, checked by what the screen, the process list
and the files show."""

import math
import os
import subprocess
import unittest

from desktop import Look, process_alive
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
KIV_RUN_MENU = 75
KIV_SUBMIT_DATA_ITEM = (106, 29)
KIV_IDENTIFICATION = (580, 93)
KIV_PRODUCT = (580, 121)
KIV_SCENARIO_BUTTON = (184, 92)
KIV_GENERAL_PURPOSE_CLEANER = (260, 140)
KIV_DERMAL_BUTTON = (184, 148)
KIV_SURFACE_AREA_BODY = (927, 188)
KIV_EXPOSURE_DURATION = (471, 312)

# The consumer model's pages are drawn inside its window, where the window manager sees nothing:
# the test knows them as a person does, by how they look (the colours of a page's caption bar,
# its background, its edits; the start screen's picture and buttons).
TITLE_BAR = (49, 143, 202)
PAGE = (166, 202, 240)
EDIT = (255, 255, 255)
CLIENT = (192, 192, 192)
BUTTON = (248, 248, 248)
KIV_START_SCREEN = Look("the start screen", colours=[
    (150, 294, CLIENT), (200, 135, (7, 61, 126)), (200, 294, BUTTON), (200, 322, BUTTON)])
KIV_INTRODUCTION = Look("the Introduction page", colours=[
    (130, 60, TITLE_BAR), (390, 121, PAGE), (600, 93, EDIT), (600, 121, EDIT),
    (800, 60, CLIENT)])
KIV_SCENARIO_PAGE = Look("the Scenario Data page", colours=[
    (130, 60, TITLE_BAR), (540, 60, TITLE_BAR), (600, 60, CLIENT), (600, 93, CLIENT)])
KIV_DERMAL_PAGE = Look("the Dermal Inputs page", colours=[
    (130, 60, TITLE_BAR), (1030, 60, TITLE_BAR), KIV_SURFACE_AREA_BODY + (EDIT,),
    KIV_EXPOSURE_DURATION + (EDIT,)])
KIV_RESULTS = Look("the results of a run", colours=[
    (103, 28, BUTTON), (556, 28, BUTTON), (690, 28, BUTTON), (130, 60, CLIENT)])


def with_text(look, *lines):
    """The look with text shown on lines of it (x from, x to, y): a case's values in its edits."""
    return Look(f"{look.name} showing a case", look.colours, list(look.written) + list(lines))


# Where the Introduction page's two edits show their text.
KIV_IDENTIFICATION_TEXT = (435, 560, 93)
KIV_PRODUCT_TEXT = (435, 560, 121)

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
# The results the consumer model hands back after the ten inputs (the inhalation rate during use,
# then five doses), with the fields of its own case table that hold the same results.
NYROUT_RESULTS = ("INHALDUR", "LADCINH", "LADDINH", "ADRINH", "LADDDERM", "ADRDERM")
# The case table's fields of the ten values handed back; a scenario is stored by its name.
CASE_FIELDS = {"PRODNAME": "PRODUCT", "WTFRAC_MED": "WFMEDIAN", "WTFRAC_90": "WF90",
               "BW": "BODYWT", "INHALE": "INHALAFT", "CANCERAT": "LIFETIME", "SA_BODY": "SABODY",
               "SA_HAND": "SAHAND", "ED_KIV": "YEARSUSE"}


def nyrout_lines(path):
    with open(path, encoding="cp1252") as handed_back:
        return handed_back.read().split("\n")


def nyrout_values(path):
    lines = nyrout_lines(path)
    values = {"KIV_SCEN": int(lines[0]), "PRODNAME": lines[1].rstrip("\r")}
    for name, line in zip(NYROUT_FIELDS[2:], lines[2:10]):
        values[name] = float(line)
    return values


def written_precision(text):
    """How far a number written as "%f" or "%.2e" may lie from the value it was written from."""
    if "e" in text:
        return abs(float(text)) * 0.005
    return 0.0000005


class ConsumerModelStarted(EndToEndTest):
    """The consumer model started from the main page of DEMO-0001 and waited for."""

    def start_consumer_model(self):
        d = self.desktop
        main_page = self.open_main_page_of_demo_case()
        self.nyrout = os.path.join(self.program, "kiv", "nyrout.txt")
        self.assertFalse(os.path.exists(self.nyrout))
        d.click(main_page, *CONSUMER_PANEL, '"Consumer Exposure Pathway"')
        kiv = d.wait_window(KIV_WINDOW, not_owner=self.main_pid, timeout=90)
        self.assertTrue(process_alive(kiv.pid))
        self.assert_in_front(kiv, main_page)
        return main_page, kiv

    def wait_consumer_model_end(self, kiv):
        self.desktop.wait_window_gone(kiv)
        self.desktop.wait_process_end(kiv.pid, "the consumer model kiv32, its window closed",
                                      END_WITHIN)
        self.assertTrue(os.path.exists(self.nyrout), "the consumer model wrote no nyrout.txt")


class ConsumerModelFromTheMainPage(ConsumerModelStarted):
    """Main page of DEMO-0001, "Consumer Exposure Pathway", a product typed in the consumer
    model, and its end by File > Exit after a run of the model or by its close box without one."""

    def test_close_box_ends_it_and_hands_the_case_back(self):
        d = self.desktop
        main_page, kiv = self.start_consumer_model()
        self.type_into(kiv, KIV_PRODUCT, "the product name", "Floor wax", KIV_INTRODUCTION)
        d.click_close_box(kiv)
        # The case was not run: the consumer model says it hands back the inputs only.
        self.answer_note("Note", kiv.pid, waiting=main_page)
        self.wait_consumer_model_end(kiv)
        handed_back = nyrout_values(self.nyrout)
        self.assertEqual(handed_back["PRODNAME"], "Floor wax")
        # The main program reads the hand-back into release 1 and takes input again.
        self.leave_main_page(main_page)
        row = self.scenario_rows()["DEMO-0001,1"]
        for name, value in handed_back.items():
            self.assertEqual(row[name], value, f"{name} of DEMO-0001,1")
        self.quit_main_program()

    def test_file_exit_ends_it_and_hands_the_case_back(self):
        """A product, "General Purpose Cleaner" with the values the main program sent, a body
        surface area and an exposure duration of its own, the model run, File > Exit."""
        d = self.desktop
        main_page, kiv = self.start_consumer_model()
        before = self.scenario_rows()["DEMO-0001,1"]
        self.type_into(kiv, KIV_PRODUCT, "the product name", "Floor wax", KIV_INTRODUCTION)
        d.click(kiv, *KIV_SCENARIO_BUTTON, '"Scenario"', KIV_INTRODUCTION)
        d.click(kiv, *KIV_GENERAL_PURPOSE_CLEANER, '"General Purpose Cleaner"',
                KIV_SCENARIO_PAGE)
        d.click(kiv, *KIV_DERMAL_BUTTON, '"Dermal Input"', KIV_SCENARIO_PAGE)
        # The product's body surface area differs from the one sent: the sent ones are kept.
        self.answer_note("Note", kiv.pid, waiting=main_page, key="n")
        self.type_into(kiv, KIV_SURFACE_AREA_BODY, "the body surface area", "250",
                       KIV_DERMAL_PAGE)
        self.type_into(kiv, KIV_EXPOSURE_DURATION, "the exposure duration", "40",
                       KIV_DERMAL_PAGE)
        d.click_menu_item(kiv, KIV_RUN_MENU, *KIV_SUBMIT_DATA_ITEM, "Run Model > Submit Data",
                          KIV_DERMAL_PAGE)
        d.click_menu_item(kiv, KIV_FILE_MENU, *KIV_EXIT_ITEM, "File > Exit", KIV_RESULTS)
        self.wait_consumer_model_end(kiv)
        self.leave_main_page(main_page)
        row = self.scenario_rows()["DEMO-0001,1"]
        # The consumer model's own row of the case, stored by the run.
        stored = read_rows(os.path.join(self.program, "kiv.dbf"))["DEMO-0001"]

        self.assertEqual(stored["SCENARIO"], "General Purpose Cleaner")
        self.assertEqual(row["KIV_SCEN"], 1)
        self.assertEqual((row["PRODNAME"], row["SA_BODY"], row["ED_KIV"]), ("Floor wax", 250, 40))
        self.assertNotEqual((before["SA_BODY"], before["ED_KIV"]), (250, 40))
        for name, field in CASE_FIELDS.items():
            if name == "PRODNAME":
                self.assertEqual(row[name], stored[field])
            else:
                self.assertTrue(math.isclose(row[name], stored[field], rel_tol=1e-6),
                                f"{name} of DEMO-0001,1 is {row[name]}, the consumer model's "
                                f"{field} {stored[field]}")

        # Answered No, the values the main program sent come back as they were sent: the
        # consumer model's row agreeing with the hand-back would not show a value replaced.
        for name in ("WTFRAC_MED", "WTFRAC_90", "BW", "INHALE", "CANCERAT", "SA_HAND"):
            self.assertTrue(math.isclose(row[name], before[name], rel_tol=1e-6),
                            f"{name} of DEMO-0001,1 came back as {row[name]}, sent {before[name]}")

        # The results after the ten inputs, each on its own line.
        lines = nyrout_lines(self.nyrout)[10:16]
        for line, field in zip(lines, NYROUT_RESULTS):
            self.assertLessEqual(abs(float(line) - stored[field]), written_precision(line),
                                 f"nyrout.txt: {line} for {field} {stored[field]}")
        doses = [stored[field] for field in NYROUT_RESULTS[1:]]
        self.assertEqual(len(set(doses)), len(doses), f"doses not told apart: {doses}")
        # Dermal lifetime average daily dose: 104 events/year x 250 cm2/kg x 0.05 x 40 years x
        # 0.0007 g/cm2-event x 1000 mg/g / (78 years x 365 days/year) = 36400 / 28470
        # = 1.278539 mg/kg-day (a cleaner is on the body only: no hands).
        self.assertEqual(lines[4], "1.278539")
        # Dermal acute dose rate: 250 cm2/kg x 0.10 (high end) x 0.0007 g/cm2-event x 1000 mg/g
        # = 17.5 mg/kg-day.
        self.assertEqual(lines[5], "17.500000")
        self.quit_main_program()


# The release form's "Continue to Exposure Factors page" and that page's body weight.
CONTINUE_TO_EXPOSURE_FACTORS = (430, -45)
RELEASE_BODY_WEIGHT = (290, 84)
# The page is known by its tab, which the form shows with it ("Exposure Factors").
EXPOSURE_FACTORS_PAGE = Look("the Exposure Factors page", written=[(160, 250, 24)])


class StoredConsumerCaseFromTheMainPage(ConsumerModelStarted):
    """The consumer model started from the main page of DEMO-0001 and closed: its case is stored
    with the body weight sent (80 kg). 70 kg typed on the release form's Exposure Factors page;
    the consumer model started again asks which body weight to use, and the main program stores
    the one chosen into every release."""

    def close_unrun(self, main_page, kiv):
        """The consumer model's close box on its first page: a note that the case was not run,
        and the model ends."""
        self.desktop.wait_shows(kiv, KIV_INTRODUCTION)
        self.desktop.click_close_box(kiv)
        self.answer_note("Note", kiv.pid, waiting=main_page)
        self.wait_consumer_model_end(kiv)

    def start_answering(self, main_page, answer):
        """The consumer model started again: its question about the stored case, in front of the
        main page, answered with the key."""
        d = self.desktop
        d.click(main_page, *CONSUMER_PANEL, '"Consumer Exposure Pathway"')
        question = d.wait_window("Note", not_owner=self.main_pid, timeout=90)
        self.assert_stays_above(question, main_page)
        d.click(question, 10, 10, "the question about the stored case")
        d.key(answer, into=question)
        d.wait_window_gone(question)
        return d.wait_window(KIV_WINDOW, owner=question.pid, timeout=90)

    def body_weights(self):
        return {key: row["BW"] for key, row in self.scenario_rows().items()
                if key.startswith("DEMO-0001,")}

    def stored_consumer_body_weight(self):
        return read_rows(os.path.join(self.program, "results", "kiv.dbf"))["DEMO-0001"]["BODYWT"]

    def type_body_weight_on_release_form(self, main_page, text):
        d = self.desktop
        d.click(main_page, *INDUSTRIAL_RELEASES_PANEL, "the industrial releases panel")
        form = d.wait_window(RELEASE_FORM, owner=self.main_pid)
        d.click(form, *CONTINUE_TO_EXPOSURE_FACTORS, '"Continue to Exposure Factors page"')
        self.type_into(form, RELEASE_BODY_WEIGHT, "the body weight", text,
                       EXPOSURE_FACTORS_PAGE)
        d.click_close_box(form)
        d.wait_window_gone(form)

    def answered(self, key, chosen):
        main_page, kiv = self.start_consumer_model()
        self.assertEqual(set(self.body_weights().values()), {80})
        self.close_unrun(main_page, kiv)
        self.assertEqual(self.stored_consumer_body_weight(), 80)

        self.type_body_weight_on_release_form(main_page, "70")
        weights = self.body_weights()
        self.assertEqual(len(weights), 3)
        self.assertEqual(set(weights.values()), {70})

        self.close_unrun(main_page, self.start_answering(main_page, key))
        with open(os.path.join(self.program, "kiv", "nyrinput.txt")) as sent:
            self.assertEqual(sent.read().split("\n")[6], "70.000000")
        self.assertEqual(float(nyrout_lines(self.nyrout)[4]), chosen)
        self.leave_main_page(main_page)
        self.assertEqual(self.body_weights(), {f"DEMO-0001,{n}": chosen for n in (1, 2, 3)})
        self.quit_main_program()

    def test_the_stored_body_weight_taken(self):
        self.answered("y", 80)

    def test_the_sent_body_weight_taken(self):
        self.answered("n", 70)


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
        self.type_into(form, STACK_RELEASE, "the stack release", "2")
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


def document_value(text, label):
    """The first value after a label that starts a line of a document."""
    for line in text.splitlines():
        if line.startswith(label):
            return line[len(label):].split()[0]
    raise AssertionError(f"no line starts with {label!r}")


class DownTheDrain(EndToEndTest):
    """Main page, "Down The Drain", a production volume typed, the model run, the form closed."""

    def test_run_and_close(self):
        d = self.desktop
        main_page = self.open_main_page_of_demo_case()
        d.click(main_page, *DOWN_THE_DRAIN_PANEL, '"Down The Drain"')
        form = d.wait_window("Disposal Model", owner=self.main_pid)
        self.type_into(form, PRODUCTION_VOLUME, "the production volume", "10000")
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
        # Per person and day: 10,000 kg/yr x 1000 g/kg / 290,800,000 persons / 365 days
        # = 9.42134e-5 g before treatment, 1.884268e-5 g after it; in 388 L of wastewater, at
        # the harmonic mean flow's 50th percentile dilution of 134.85:
        # 1.884268e-5 g / 388 L x 1e6 ug/g / 134.85 = 3.6013e-4 ug/L.
        self.assertEqual(document_value(text, "50 %ile conc. (ug/L)"), "3.60E-04")
        # The adult's acute drinking-water dose at the 30Q5 flow's 50th percentile (dilution
        # 39.66, so 1.2245e-3 ug/L), 2.958 L/day, 80 kg: 1.2245e-3 ug/L x 2.958 L/day
        # x 0.001 mg/ug / 80 kg = 4.5277e-8 mg/kg-day.
        drinking_water = text.split("Drinking Water Exposure Estimates")[1]
        self.assertEqual(document_value(drinking_water, "ADRpot"), "4.53E-08")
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
        d.type_text(path, into=dialog)
        d.key("Return", into=dialog)
        d.wait_process_end(process.pid, "the consumer model kiv32 after its save", END_WITHIN)
        self.assert_ended_by_itself(process, "kiv32.log")

    def test_new_open_save_exit(self):
        d = self.desktop
        cases = os.path.join(self.artifacts, "cases")
        os.makedirs(cases)
        first = os.path.join(cases, "waxcase.dbf")
        second = os.path.join(cases, "carcase.dbf")

        kiv, process = self.start_consumer_model_alone()
        d.click(kiv, *KIV_BEGIN_NEW, '"Begin New KIV Run"', KIV_START_SCREEN)
        self.type_into(kiv, KIV_IDENTIFICATION, "the identification number", "E2E-7",
                       KIV_INTRODUCTION)
        self.type_into(kiv, KIV_PRODUCT, "the product", "Floor wax", KIV_INTRODUCTION)
        self.save_at_exit(kiv, process, first)
        self.assertEqual(
            [(r["PMN_ID"], r["PRODUCT"]) for r in read_rows(first).values()],
            [("E2E-7", "Floor wax")])

        kiv, process = self.start_consumer_model_alone()
        d.click(kiv, *KIV_OPEN_EXISTING, '"Open Existing KIV File"', KIV_START_SCREEN)
        dialog = d.wait_window("Open File", owner=process.pid)
        d.type_text(first, into=dialog)
        d.key("Return", into=dialog)
        d.wait_window_gone(dialog)
        # The opened case's page, its identification and product shown.
        self.type_into(kiv, KIV_PRODUCT, "the product", "Car wax",
                       with_text(KIV_INTRODUCTION, KIV_IDENTIFICATION_TEXT, KIV_PRODUCT_TEXT))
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
