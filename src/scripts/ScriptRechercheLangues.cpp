/*
 * Holds two constant tables, languages and media types, and turns them into labels, code lists and
 * menu rows. One template copies either table into rows, choosing the label column by a number;
 * language rows are then sorted by displayed name, while type rows keep the table's order. Name
 * lookup reads the language table directly and takes the display language as text instead. The
 * tables are compile-time constants and each call builds its own result, so there is no shared
 * state to update and no call order to respect.
 */
#include "scripts/ScriptRecherche.h"

#include "scripts/TexteRecherche.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// A value and its French and English labels.
struct Libelle {
    // Serves as the menu tag and as the code compared in lookups. It is read as Latin-1, so it has
    // to stay plain ASCII, unlike the two labels, which are decoded as UTF-8.
    const char* valeur;
    const char* francais;
    const char* anglais;
};

// In ascending order of code.
constexpr std::array<Libelle, 186> kLangues{{
    {"aa", "Afar", "Afar"},
    {"ab", "Abkhaze", "Abkhazian"},
    {"ae", "Avestique", "Avestan"},
    {"af", "Afrikaans", "Afrikaans"},
    {"ak", "Akan", "Akan"},
    {"am", "Amharique", "Amharic"},
    {"an", "Aragonais", "Aragonese"},
    {"ar", "Arabe", "Arabic"},
    {"as", "Assamais", "Assamese"},
    {"av", "Avar", "Avaric"},
    {"ay", "Aymara", "Aymara"},
    {"az", "Azéri", "Azerbaijani"},
    {"ba", "Bachkir", "Bashkir"},
    {"be", "Biélorusse", "Belarusian"},
    {"bg", "Bulgare", "Bulgarian"},
    {"bh", "Bihari", "Bihari"},
    {"bi", "Bichelamar", "Bislama"},
    {"bm", "Bambara", "Bambara"},
    {"bn", "Bengalî", "Bengali"},
    {"bo", "Tibétain", "Tibetan"},
    {"br", "Breton", "Breton"},
    {"bs", "Bosniaque", "Bosnian"},
    {"ca", "Catalan", "Catalan"},
    {"ce", "Tchétchène", "Chechen"},
    {"ch", "Chamorro", "Chamorro"},
    {"co", "Corse", "Corsican"},
    {"cr", "Cri", "Cree"},
    {"cs", "Tchèque", "Czech"},
    {"cu", "Vieux slave", "Church Slavic"},
    {"cv", "Tchouvache", "Chuvash"},
    {"cy", "Gallois", "Welsh"},
    {"da", "Danois", "Danish"},
    {"de", "Allemand", "German"},
    {"dv", "Maldivien", "Divehi"},
    {"dz", "Dzongkha", "Dzongkha"},
    {"ee", "Ewe", "Ewe"},
    {"el", "Grec moderne", "Greek"},
    {"en", "Anglais", "English"},
    {"eo", "Espéranto", "Esperanto"},
    {"es", "Espagnol", "Spanish"},
    {"et", "Estonien", "Estonian"},
    {"eu", "Basque", "Basque"},
    {"fa", "Persan", "Persian"},
    {"ff", "Peul", "Fulah"},
    {"fi", "Finnois", "Finnish"},
    {"fj", "Fidjien", "Fijian"},
    {"fo", "Féroïen", "Faroese"},
    {"fr", "Français", "French"},
    {"fy", "Frison", "Western Frisian"},
    {"ga", "Irlandais", "Irish"},
    {"gd", "Écossais", "Scottish Gaelic"},
    {"gl", "Galicien", "Galician"},
    {"gn", "Guarani", "Guarani"},
    {"gu", "Gujarâtî", "Gujarati"},
    {"gv", "Mannois", "Manx"},
    {"ha", "Haoussa", "Hausa"},
    {"he", "Hébreu", "Hebrew"},
    {"hi", "Hindî", "Hindi"},
    {"ho", "Hiri motu", "Hiri Motu"},
    {"hr", "Croate", "Croatian"},
    {"ht", "Créole haïtien", "Haitian"},
    {"hu", "Hongrois", "Hungarian"},
    {"hy", "Arménien", "Armenian"},
    {"hz", "Héréro", "Herero"},
    {"ia", "Interlingua", "Interlingua"},
    {"id", "Indonésien", "Indonesian"},
    {"ie", "Occidental", "Interlingue"},
    {"ig", "Igbo", "Igbo"},
    {"ii", "Yi", "Sichuan Yi"},
    {"ik", "Inupiaq", "Inupiaq"},
    {"io", "Ido", "Ido"},
    {"is", "Islandais", "Icelandic"},
    {"it", "Italien", "Italian"},
    {"iu", "Inuktitut", "Inuktitut"},
    {"ja", "Japonais", "Japanese"},
    {"jv", "Javanais", "Javanese"},
    {"ka", "Géorgien", "Georgian"},
    {"kg", "Kikongo", "Kongo"},
    {"ki", "Kikuyu", "Kikuyu"},
    {"kj", "Kuanyama", "Kwanyama"},
    {"kk", "Kazakh", "Kazakh"},
    {"kl", "Groenlandais", "Kalaallisut"},
    {"km", "Khmer", "Khmer"},
    {"kn", "Kannara", "Kannada"},
    {"ko", "Coréen", "Korean"},
    {"kr", "Kanouri", "Kanuri"},
    {"ks", "Cachemiri", "Kashmiri"},
    {"ku", "Kurde", "Kurdish"},
    {"kv", "Komi", "Komi"},
    {"kw", "Cornique", "Cornish"},
    {"ky", "Kirghiz", "Kirghiz"},
    {"la", "Latin", "Latin"},
    {"lb", "Luxembourgeois", "Luxembourgish"},
    {"lg", "Luganda", "Ganda"},
    {"li", "Limbourgeois", "Limburgish"},
    {"ln", "Lingala", "Lingala"},
    {"lo", "Lao", "Lao"},
    {"lt", "Lituanien", "Lithuanian"},
    {"lu", "Tchiluba", "Luba-Katanga"},
    {"lv", "Letton", "Latvian"},
    {"mg", "Malgache", "Malagasy"},
    {"mh", "Marshallais", "Marshallese"},
    {"mi", "Māori de Nouvelle-Zélande", "Māori"},
    {"mk", "Macédonien", "Macedonian"},
    {"ml", "Malayalam", "Malayalam"},
    {"mn", "Mongol", "Mongolian"},
    {"mo", "Moldave", "Moldavian"},
    {"mr", "Marâthî", "Marathi"},
    {"ms", "Malais", "Malay"},
    {"mt", "Maltais", "Maltese"},
    {"my", "Birman", "Burmese"},
    {"na", "Nauruan", "Nauru"},
    {"nb", "Norvégien Bokmål", "Norwegian Bokmål"},
    {"nd", "Ndébélé du Nord", "North Ndebele"},
    {"ne", "Népalais", "Nepali"},
    {"ng", "Ndonga", "Ndonga"},
    {"nl", "Néerlandais", "Dutch"},
    {"nn", "Norvégien Nynorsk", "Norwegian Nynorsk"},
    {"no", "Norvégien", "Norwegian"},
    {"nr", "Ndébélé du Sud", "South Ndebele"},
    {"nv", "Navajo", "Navajo"},
    {"ny", "Chichewa", "Chichewa"},
    {"oc", "Occitan", "Occitan"},
    {"oj", "Ojibwé", "Ojibwa"},
    {"om", "Oromo", "Oromo"},
    {"or", "Oriya", "Oriya"},
    {"os", "Ossète", "Ossetian"},
    {"pa", "Panjâbî", "Panjabi"},
    {"pi", "Pâli", "Pāli"},
    {"pl", "Polonais", "Polish"},
    {"ps", "Pachto", "Pashto"},
    {"pt", "Portugais", "Portuguese"},
    {"qu", "Quechua", "Quechua"},
    {"rm", "Romanche", "Raeto-Romance"},
    {"rn", "Kirundi", "Kirundi"},
    {"ro", "Roumain", "Romanian"},
    {"ru", "Russe", "Russian"},
    {"rw", "Kinyarwanda", "Kinyarwanda"},
    {"sa", "Sanskrit", "Sanskrit"},
    {"sc", "Sarde", "Sardinian"},
    {"sd", "Sindhi", "Sindhi"},
    {"se", "Same du Nord", "Northern Sami"},
    {"sg", "Sango", "Sango"},
    {"sh", "Serbo-croate", "Serbo-Croatian"},
    {"si", "Cingalais", "Sinhalese"},
    {"sk", "Slovaque", "Slovak"},
    {"sl", "Slovène", "Slovenian"},
    {"sm", "Samoan", "Samoan"},
    {"sn", "Shona", "Shona"},
    {"so", "Somali", "Somali"},
    {"sq", "Albanais", "Albanian"},
    {"sr", "Serbe", "Serbian"},
    {"ss", "Siswati", "Swati"},
    {"st", "Sotho du Sud", "Sotho"},
    {"su", "Soundanais", "Sundanese"},
    {"sv", "Suédois", "Swedish"},
    {"sw", "Swahili", "Swahili"},
    {"ta", "Tamoul", "Tamil"},
    {"te", "Télougou", "Telugu"},
    {"tg", "Tadjik", "Tajik"},
    {"th", "Thaï", "Thai"},
    {"ti", "Tigrigna", "Tigrinya"},
    {"tk", "Turkmène", "Turkmen"},
    {"tl", "Tagalog", "Tagalog"},
    {"tn", "Tswana", "Tswana"},
    {"to", "Tongien", "Tonga"},
    {"tr", "Turc", "Turkish"},
    {"ts", "Tsonga", "Tsonga"},
    {"tt", "Tatar", "Tatar"},
    {"tw", "Twi", "Twi"},
    {"ty", "Tahitien", "Tahitian"},
    {"ug", "Ouïghour", "Uighur"},
    {"uk", "Ukrainien", "Ukrainian"},
    {"ur", "Ourdou", "Urdu"},
    {"uz", "Ouzbek", "Uzbek"},
    {"ve", "Venda", "Venda"},
    {"vi", "Vietnamien", "Vietnamese"},
    {"vo", "Volapük", "Volapük"},
    {"wa", "Wallon", "Walloon"},
    {"wo", "Wolof", "Wolof"},
    {"xh", "Xhosa", "Xhosa"},
    {"yi", "Yiddish", "Yiddish"},
    {"yo", "Yoruba", "Yoruba"},
    {"za", "Zhuang", "Zhuang"},
    {"zh", "Chinois", "Chinese"},
    {"zu", "Zoulou", "Zulu"},
}};

// The array size has to follow the rows: more rows than the size do not compile, while a size too
// large leaves null pointers in the last entries, which would become blank menu rows. Reordering
// these lines reorders the menu, since nothing sorts them afterwards.
constexpr std::array<Libelle, 6> kTypes{{
    {"Film", "Film", "Movie"},
    {"SerieTV", "Série TV", "TV Show"},
    {"JeuVideo", "Jeu vidéo", "Video game"},
    {"Livre", "Livre", "Book"},
    {"CD", "CD", "CD"},
    {"BandeDessinee", "Bande dessinée", "Comic book"},
}};

// Menu order: accents and letter case set aside, so "Écossais" stands among the E.
QString cleTri(const QString& nom) {
    // Both steps are needed because the comparison goes by character code, where "É" (U+00C9)
    // comes after "Z" and capitals come before small letters. The result is a sort key only; the
    // label shown keeps its accents.
    return TexteRecherche::RemoveAccents(nom).toCaseFolded();
}

using LigneMenu = ScriptRecherche::LigneMenu;

// The size is a template parameter so that the 186-row and 6-row tables share this code. With
// langue 1 the row for "de" becomes {"Allemand", "de"}; with 0, 2 or another number it becomes
// {"German", "de"}.
template <std::size_t N> QList<LigneMenu> Lignes(const std::array<Libelle, N>& table, int langue) {
    QList<LigneMenu> lignes;
    lignes.reserve(qsizetype(N));
    for (const Libelle& l : table)
        lignes.append({QString::fromUtf8(langue == 1 ? l.francais : l.anglais), QLatin1String(l.valeur)});
    return lignes;
}

} // namespace

// Scans the table from the top and returns at the first matching code. "FR" with "français" gives
// "Français"; "fr" with "English" gives "French".
QString ScriptRecherche::GetCountryLabel(const QString& code, const QString& langue) {
    // Case is ignored but the cedilla counts: "FRANÇAIS" selects French, while "Francais" or an
    // empty text falls to English.
    const bool francais = langue.compare(QStringLiteral("Français"), Qt::CaseInsensitive) == 0;
    for (const Libelle& l : kLangues) {
        // The whole code has to match, apart from case: "DE" finds "de", but "deu" or "de-CH"
        // finds nothing.
        if (code.compare(QLatin1String(l.valeur), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(francais ? l.francais : l.anglais);
    }
    return QString();
}

QList<LigneMenu> ScriptRecherche::LignesLangues(int langue) {
    // The label column is chosen before sorting because the order depends on it: "de" stands among
    // the A as "Allemand" and among the G as "German".
    QList<LigneMenu> lignes = Lignes(kLangues, langue);
    std::stable_sort(lignes.begin(), lignes.end(), [](const LigneMenu& a, const LigneMenu& b) {
        // For "Écossais" and "Espagnol" the keys are "ecossais" and "espagnol"; at the second
        // letter c comes before s, so the result is negative and "Écossais" goes first.
        const int c = cleTri(a.libelle).compare(cleTri(b.libelle));
        // Equal keys mean names that differ at most by accents or case, and the raw labels then
        // decide. Rows with identical labels keep their table order through the stable sort. The
        // comparison has to stay strict, with no row before itself, as the sort requires.
        return c != 0 ? c < 0 : a.libelle < b.libelle;
    });
    return lignes;
}

// The tag does not depend on the language: "SerieTV" goes with "Série TV" for 1 and with "TV Show"
// otherwise, so a stored value still finds its row when the language changes.
QList<LigneMenu> ScriptRecherche::LignesTypes(int langue) {
    return Lignes(kTypes, langue);
}

// Positions here do not line up with those of LignesLangues: this list starts with "aa", "ab",
// while the French menu puts "Abkhaze" ("ab") ahead of "Afar" ("aa"). Match the two by code, not
// by index.
QStringList ScriptRecherche::CodesLangues() {
    QStringList codes;
    for (const Libelle& l : kLangues)
        codes.append(QLatin1String(l.valeur));
    return codes;
}
