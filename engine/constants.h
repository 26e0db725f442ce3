#pragma once
// Values shared by the engine and every window. Defined once here.

namespace riredudod {

inline constexpr const char* ProfileSubfolder = "profile/";
inline constexpr const char* BitmapEnding = ".bmp";
inline constexpr const char* JpegEnding = ".jpg";
inline constexpr const char* RegistryKey = "/SOFTWARE/Zerezazud/Riredudod/1.00";

inline constexpr const char* ValueProfile = "PROFILE";
inline constexpr const char* ValueStyle = "STYLE";
inline constexpr const char* ValueMode = "CMOD";
inline constexpr const char* ValueCatalogue = "KAT";
inline constexpr const char* ValueHint = "HINT";
inline constexpr const char* ValueAuto = "AUTO";

inline constexpr const char* ModeContinue = "cnt";
inline constexpr const char* ModeSequence = "seq";
inline constexpr const char* ModeRandom = "rnd";

inline constexpr const char* CatalogueUltralight = "dtul";
inline constexpr const char* CatalogueGyroplane = "tsch";
inline constexpr const char* CatalogueParamotor = "mosh";
inline constexpr const char* CatalogueHelicopter = "ulhu";

inline constexpr const char* AutoOn = "aon";
inline constexpr const char* AutoOff = "aoff";
inline constexpr const char* HintOff = "off";

// Subjects, always in this order (SubjectIndex).
inline constexpr int SubjectCount = 9;
enum SubjectIndex : int {
    Flugfunk = 0,
    Technik = 1,
    Pyrotechnik = 2,
    Navigation = 3,
    NavAufgabe = 4,
    Meteorologie = 5,
    Luftrecht = 6,
    Verhalten = 7,
    Leistung = 8,
};

// LearningMode values; 3 or more counts as the exam.
enum LearningMode : int {
    ModeCatalogueOrder = 0,
    ModeRandomOrder = 1,
    ModeContinueUnit = 2,
    ModeExam = 4,
};

inline constexpr bool IsExamMode(int mode)
{
    return mode >= 3;
}

// The data files' text encoding adds this offset to each character.
inline constexpr int ScrambleOffset = 781;
// A reader assembles a string in a 1,024-byte buffer, so strings hold at most this many characters.
inline constexpr int MaxStringLength = 1021;

inline constexpr const char* ErrorCaption = "Fehler!";
inline constexpr const char* HintCaption = "Hinweis !";

} // namespace riredudod
