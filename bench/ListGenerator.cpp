#include "bench/ListGenerator.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 16> kFirstNames = {
    "Anna", "Jürgen", "Émile", "Lucía", "John", "Mary", "Søren", "Zoë",
    "Marco", "Chloé", "Peter", "Olga", "Liam", "Björn", "Ana", "Kevin"};
constexpr std::array<std::string_view, 16> kLastNames = {
    "Schmidt", "Weiß", "Dubois", "Fernández", "Miller", "O'Brien", "Kierkegaard", "Novák",
    "Rossi", "Müller", "Huber", "Petrova", "Walsh", "Åberg", "Souza", "Lee"};
constexpr std::array<std::string_view, 16> kStreets = {
    "Hauptstraße", "Main Street", "Rue de la Paix", "Calle Mayor", "Königsallee", "Elm Street",
    "Nørregade", "Via Roma", "Bahnhofstrasse", "Oak Avenue", "Mariahilfer Straße", "High Street",
    "Avenida Paulista", "Drottninggatan", "Queen Street West", "Schillerstraße"};
struct Place {
    std::string_view city;
    std::string_view state;
    std::string_view country;
};
constexpr std::array<Place, 16> kPlaces = {{
    {"Berlin", "", "DE"}, {"München", "BY", "Germany"}, {"Paris", "", "FR"}, {"Madrid", "", "Spain"},
    {"Springfield", "IL", "US"}, {"New York", "NY", "USA"}, {"København", "", "DK"}, {"Wien", "", "Austria"},
    {"Roma", "", "380"}, {"Zürich", "ZH", "CH"}, {"London", "", "United Kingdom"}, {"Toronto", "ON", "CA"},
    {"São Paulo", "SP", "BR"}, {"Stockholm", "", "SE"}, {"Genève", "GE", "Switzerland"}, {"Dresden", "SN", "276"},
}};

struct Address {
    std::string street;
    std::string street2;
    std::string zip;
    Place place;
};

}  // namespace

std::string GenerateList(std::size_t rows, std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::string list = "CustomerNo,Name,Phone,Street,Street 2,Zip,City,State,Country\n";
    list.reserve(rows * 80);
    std::vector<Address> recent;
    for (std::size_t row = 0; row < rows; ++row) {
        Address address;
        if (!recent.empty() && pick(100) < 5) {
            address = recent[pick(recent.size())];  // a repeated address, another customer
        } else {
            address.street = std::string(kStreets[pick(kStreets.size())]) + " " + std::to_string(1 + pick(250));
            if (pick(10) == 0) address.street2 = "Apt " + std::to_string(1 + pick(40));
            if (pick(20) == 0) address.street = "\"" + address.street + ", Hinterhaus\"";
            address.zip = std::to_string(10000 + pick(89999));
            address.place = kPlaces[pick(kPlaces.size())];
            if (pick(100) == 0) address.street.clear();
            if (pick(100) == 0) {
                address.zip.clear();
                address.place.city = "";
            }
            if (recent.size() < 4096) {
                recent.push_back(address);
            } else {
                recent[pick(recent.size())] = address;
            }
        }
        std::string name = std::string(kFirstNames[pick(kFirstNames.size())]) + " " +
                           std::string(kLastNames[pick(kLastNames.size())]);
        if (pick(50) == 0) name = "\"" + name + " \"\"Jr.\"\"\"";
        const std::string phone = "+" + std::to_string(1 + pick(98)) + " " + std::to_string(100 + pick(899)) + " " +
                                  std::to_string(1000000 + pick(8999999));
        list.append(std::to_string(100000 + row)).append(",").append(name).append(",").append(phone);
        list.append(",").append(address.street);
        list.append(",").append(address.street2).append(",").append(address.zip).append(",");
        list.append(address.place.city).append(",").append(address.place.state).append(",");
        list.append(address.place.country).append("\n");
    }
    return list;
}

std::string WriteGeneratedList(const std::string& path, std::size_t rows) {
    if (std::filesystem::exists(path)) return path;
    const std::string list = GenerateList(rows);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(list.data(), static_cast<std::streamsize>(list.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
    return path;
}

std::string GeneratedListFile(std::size_t rows) {
    const auto path = std::filesystem::temp_directory_path() / ("corvanel-bench-" + std::to_string(rows) + ".csv");
    return WriteGeneratedList(path.string(), rows);
}
