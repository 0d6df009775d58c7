#include "tests/poolexam/exam_pool.h"

namespace {

const char kAll[] = "All of these choices are correct";

}  // namespace

const std::vector<PoolQuestion>& exam_pool() {
    static const std::vector<PoolQuestion> pool = {
        {"OHM01", 'C', "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across it?",
         {"3 V", "8 V", "12 V", "4 V"}},
        {"OHM02", 'A', "Which unit measures resistance?", {"Ohm", "Volt", "Watt", "Farad"}},
        {"SAFE01", 'D', "Which of these protects a person from an electric shock?",
         {"A residual current device", "An earthed metal case", "Double insulation", kAll}},
        {"SAFE02", 'B', "What comes first before work on a mains circuit?",
         {"Gloves of wool", "Switching it off and locking the switch", "Wet hands", "A new fuse"}},
        {"CAP01", 'B', "Which unit measures capacitance?", {"Henry", "Farad", "Ohm", "Tesla"}},
        {"CAP02", 'D', "What does a charged capacitor hold?",
         {"A charge on its plates", "Energy in an electric field", "A voltage across its plates", kAll}},
        {"DIODE01", 'A', "When does a silicon diode conduct?",
         {"Its anode about 0.7 V above its cathode", "Both ends at one voltage", "Its anode below its cathode",
          "Never"}},
        {"DIODE02", 'C', "Which part lets current flow one way only?", {"A resistor", "A coil", "A diode", "A lamp"}},
        {"FUSE01", 'A', "What does a fuse protect first of all?",
         {"The wiring", "The meter", "The lamp", "None of these"}},
        {"FUSE02", 'D', "A fuse blows when:",
         {"too much current flows", "a short circuit draws current", "the load draws more than its rating",
          kAll}},
        {"METER01", 'B', "How is a voltmeter connected?",
         {"In series with the load", "Across the load", "Instead of the load", "To the earth only"}},
        {"METER02", 'C', "How is an ammeter connected?",
         {"Across the supply", "Across the load", "In series with the load", "To the earth only"}},
        {"WIRE01", 'A', "Which colour is the protective earth wire here?",
         {"Green and yellow", "Brown", "Blue", "None of these"}},
        {"WIRE02", 'B', "What makes a wire's resistance higher?",
         {"A larger cross-section", "A greater length", "A lower temperature", "A shorter run"}},
        {"CELL01", 'C', "Two 1.5 V cells in series give:", {"0.75 V", "1.5 V", "3 V", "6 V"}},
        {"CELL02", 'A', "What does a cell turn into electric energy?",
         {"Chemical energy", "Light", "Heat", "Sound"}},
        {"LAMP01", 'D', "Two lamps in parallel on one supply:",
         {"each get the whole voltage", "each light if the other fails", "draw more current together", kAll}},
        {"LAMP02", 'B', "A 60 W lamp on 230 V draws about:", {"2.6 A", "0.26 A", "26 A", "0.026 A"}},
        {"COIL01", 'A', "Which unit measures inductance?", {"Henry", "Farad", "Ohm", "Watt"}},
        {"COIL02", 'C', "What does a coil oppose most?",
         {"Steady current", "A constant voltage", "Changes of current", "Nothing"}},
        {"RELAY01", 'B', "What moves the contacts of a relay?",
         {"A spring alone", "The magnetic field of its coil", "Heat", "Light"}},
        {"RELAY02", 'D', "A relay can switch:",
         {"a larger current than its coil draws", "another circuit kept apart", "mains with a low voltage",
          kAll}},
        {"MOTOR01", 'A', "What turns the shaft of an electric motor?",
         {"Magnetic forces", "Static charge", "Heat", "Light"}},
        {"MOTOR02", 'C', "A motor that turns the wrong way needs:",
         {"a new fuse", "a higher voltage", "two of its wires changed over", "a larger cable"}},
    };
    return pool;
}

std::vector<FixtureQuestion> exam_pool_fixture() {
    std::vector<FixtureQuestion> fixture;
    for (const PoolQuestion& q : exam_pool()) {
        std::string text = q.question + "\n";
        for (std::size_t i = 0; i < q.choices.size(); ++i)
            text += std::string(1, static_cast<char>('A' + i)) + ". " + q.choices[i] + "\n";
        fixture.push_back({q.id, q.letter, text});
    }
    return fixture;
}

const PoolQuestion* pool_question(const std::string& id) { return with_id(exam_pool(), id); }

bool speaks_of_the_others(const std::string& words) { return words == kAll || words == "None of these"; }
