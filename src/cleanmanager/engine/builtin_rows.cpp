/*
 * Holds the built-in rows as constant arrays of BuiltInRow, each a pair of strings: an item text
 * and a description, which is empty for some rows. Each accessor at the end returns a span over
 * one whole array. The arrays have static storage, so the spans stay valid for the whole run of
 * the program and refer to the arrays rather than to copies. The texts are in Russian, apart from
 * some English descriptions and names.
 */
#include "cleanmanager/engine/builtin_rows.h"

namespace cleanmanager {
namespace {

// Registry check categories. Every description is empty except the last one, which warns that the
// check is for experienced users only.
constexpr BuiltInRow kRegistryCategories[] = {
    {"Ошибки в секции Uninstall", ""},
    {"Ошибки в путях приложений", ""},
    {"Ошибки CLSID", ""},
    {"Ошибки в типах файлов", ""},
    {"Ошибки TypeLib", ""},
    {"Ошибки в файлах помощи", ""},
    {"Ошибки в списках открытых файлов", ""},
    {"Ошибки в путях SharedDLLs", ""},
    {"Ошибки в путях строковых параметров", "Только для опытных пользователей"},
};

// Registry path fragments and key names, each paired with a short label for what it covers.
constexpr BuiltInRow kRegistryExclusions[] = {
    {"\\Software\\Microsoft\\Active Setup", "Installer"},
    {"\\Software\\Microsoft\\Windows\\CurrentVersion", "Конфигурация Windows"},
    {"Shell Folders", "Пользовательские папки"},
};

// File-name patterns using the wildcards * and ?, each paired with a description of the kind of
// file it catches. Many patterns share the same description, and one row has an empty one.
constexpr BuiltInRow kFileMasks[] = {
    {"*.---", "Временные файлы"},
    {"*.#res", "Временные файлы"},
    {"*.$db", "Временные базы данных"},
    {"*.*$", "Временные файлы"},
    {"*.*~", "Резервные копии"},
    {"*.?$?", "Временные файлы установки"},
    {"*.?~?", "Временные файлы"},
    {"*.@@@", "Временные файлы"},
    {"*.^*", "Временные файлы"},
    {"*._detmp", "Временные файлы"},
    {"*._mp", "Временные файлы"},
    {"*.~*", "Временные файлы"},
    {"*.00* ", "Временные файлы"},
    {"*.1st", "Windows diagnostic file"},
    {"*.bac", "Резервные копии"},
    {"*.back*", "Резервные копии"},
    {"*.bak", "Резервные копии"},
    {"*.bup", "Резервные копии"},
    {"*.chk", "Отчет Scandisk"},
    {"*.cpy", "Копии файлов"},
    {"*.dir", ""},
    {"*.dmp", "Дампы памяти"},
    {"*.err", "Файлы ошибок"},
    {"*.fic", "Временные файлы"},
    {"*.fnd", "Результаты поиска"},
    {"*.ftg", "Индекс справки"},
    {"*.fts", "Индекс справки"},
    {"*.gid", "Индекс справки"},
    {"*.log", "Файлы логов"},
    {"*.MS", "Временные файлы"},
    {"*.nav", "Временные файлы"},
    {"*.nu?", "Временные файлы"},
    {"*.old", "Старые версии файлов"},
    {"*.prv", "Временные файлы"},
    {"*.sdi", "Временные файлы"},
    {"*.shd", "Задания печати"},
    {"*.sik", "Резервные копии"},
    {"*.syd", "Резервные копии системных файлов"},
    {"*.temp", "Временные файлы"},
    {"*.tmp", "Временные файлы"},
    {"*.wbk", "Резервные копии Word"},
    {"*.xlk", "Резервные копии Excel"},
    {"*__ofidx*.*", "Индекс поиска Office"},
    {"*~tmp.*", "Временные файлы"},
    {"*log.txt", "Файлы лога"},
    {"_istmp*.*", "Временные файлы установки"},
    {"~*.*", "Временные файлы"},
    {"0*.nch", "Временные файлы"},
    {"bootlog.*", "Лог загрузки"},
    {"brndlog.txt", "Лог установки"},
    {"chklist.*", "Контрольный список"},
    {"ffastun.*", "Индекс поиска Office"},
    {"iebak.dat", "Резервная копия Internet Explorer"},
    {"modemdet.txt", "Лог определения модема"},
    {"mscreate.dir", "Временные файлы установки"},
    {"ntbtlog.txt", "Лог загрузки"},
    {"pspbrwse.jbf", "Кеш изображений"},
    {"scandisk.log", "Лог Scandisk"},
    {"setuplog.txt", "Лог установки"},
    {"suhdlog.*", "Лог установки"},
    {"t3v?????.*", "Временные файлы"},
    {"thumbs.db", "Кеш изображений"},
    {"twain???.mtx", "Временные файлы"},
    {"*.___", "Временные файлы"},
};
// Pins the mask table at 64 rows, so adding or removing a row fails to compile until this count is
// changed to match.
static_assert(std::size(kFileMasks) == 64);

// Folder fragments that each start with a backslash, some with two path components, paired with a
// description. Letter case differs between rows.
constexpr BuiltInRow kFolderExceptions[] = {
    {"\\sendto", "Каталог команды \"Отправить..\""},
    {"\\temporary internet files", "Временные файлы Интернета"},
    {"\\system volume information", "Папка восстановления системы"},
    {"\\recycled", "Корзина"},
    {"\\history", "Каталог истории"},
    {"\\local settings\\temp", "Временные файлы"},
    {"\\NetHood", "Каталог Сетевого окружения"},
};

// Mostly bare file names, plus one row with folder components in front of the name. Several rows
// repeat the file name as their description.
constexpr BuiltInRow kFileExceptions[] = {
    {"ntuser.dat.log", "Файл лога пользователя"},
    {"oakley.log", "oakley.log"},
    {"sti_trace.log", "sti_trace.log"},
    {"wiaservc.log", "wiaservc.log"},
    {"wiadebug.log", "wiadebug.log"},
    {"usrclass.dat.log", "usrclass.dat.log"},
    {"mobile.lnk", "Ярлык DES"},
    {"config.sys", "config.sys"},
    {"Msdos.sys", "Msdos.sys"},
    {"Pagefile.sys", "Pagefile.sys"},
    {"Autoexec.bat", "Autoexec.bat"},
    {"boot.ini", "boot.ini"},
    {"\\Microsoft\\Office\\Data\\data.bak", "Microsoft Office Data file"},
    {"insider.bak", "Microsoft Money Data File"},
    {"OPA11.BAK", "Microsoft Office FrontPage 2003 Data File"},
    {"desktop.ini", "Файл настроек вида папки"},
    {"~$normal.dot", "Шаблон Miscrosoft Word"},
};

// History lists named by their descriptive text, with an empty second field in every row.
constexpr BuiltInRow kHistoryLists[] = {
    {"Установка/Удаление программ", ""},
    {"Пути к дистрибутиву Windows", ""},
    {"Кеш команды \"Выполнить\"", ""},
    {"Кеш команды \"Найти Файлы и Папки...\"", ""},
    {"Кеш команды \"Найти Компьютер...\"", ""},
    {"Кеш диалога \"Открыть/Сохранить\"", ""},
    {"Кеш диалога \"Открыть с помощью...\"", ""},
    {"Меню \"Документы\"", ""},
    {"Сетевое окружение", ""},
    {"Команда \"Отправить...\"", ""},
    {"Internet Explorer - список вводимых URL", ""},
    {"История MS Paint", ""},
    {"История Nero", ""},
    {"История Windows Media Player", ""},
    {"История Virtual Dub", ""},
    {"История WordPad", ""},
    {"Меню \"Создать...\"", ""},
    {"Internet Explorer - контекстное меню", ""},
};

}  // namespace

// Each span covers its whole array, so its size is the row count of that table.
std::span<const BuiltInRow> RegistryCategoryRows() { return kRegistryCategories; }
std::span<const BuiltInRow> RegistryExclusionRows() { return kRegistryExclusions; }
std::span<const BuiltInRow> FileMaskRows() { return kFileMasks; }
std::span<const BuiltInRow> FolderExceptionRows() { return kFolderExceptions; }
std::span<const BuiltInRow> FileExceptionRows() { return kFileExceptions; }
std::span<const BuiltInRow> HistoryListRows() { return kHistoryLists; }

}  // namespace cleanmanager
