// Titles and labels.
#include "tools/charts/picture_texts.h"

std::string SettingLabel(Parameter parameter, int value) {
    return std::string(ParameterName(parameter)) + " " + std::to_string(value) + " %";
}

int ValueIn(const SettingSummary& setting, Parameter parameter) {
    switch (parameter) {
    case Parameter::MUTATION: return setting.mutation;
    case Parameter::CROSSOVER: return setting.crossover;
    // DISCARD leaves the switch for the return below it, so every path through the function
    // returns a value.
    case Parameter::DISCARD: break;
    }
    return setting.discard;
}

std::string PictureTitle(const std::string& subject, const SettingSummary& setting, int seeds,
                         std::optional<Parameter> varied) {
    std::string title = subject + ", " + std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds");
    for (const Parameter parameter :
         {Parameter::DISCARD, Parameter::MUTATION, Parameter::CROSSOVER}) {
        // An empty optional is unequal to every parameter, so with none varied all three are
        // named. With MUTATION varied, only discard and crossover follow the seeds.
        if (parameter != varied)
            title += ", " + SettingLabel(parameter, ValueIn(setting, parameter));
    }
    return title;
}

std::string ParameterTitle(Parameter parameter) {
    std::string name = ParameterName(parameter);
    // Capitalised by the distance between the ASCII cases, which holds only for a name that begins
    // with a letter from a to z: 'd' becomes 'D'.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + " (%)";
}
