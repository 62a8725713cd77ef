#pragma once
// The sections of "Setup.xml", shared by the reader and the writer of CConfigKunde. Internal
// to the customer library.

class CConfigKunde;
class ExportCsvCfgData;
class wxXmlDocument;
class wxXmlNode;

namespace SetupXml {

extern const char* const kRoot;

// Element children only: comments and other nodes never take a position.
wxXmlNode* FirstElement(const wxXmlNode* parent);
wxXmlNode* NextElement(const wxXmlNode* node);

// Each section reader does nothing when handed an element of another name, so the section
// keeps its defaults. format is the file's; 1 stands for every value below 2.
void ReadFile(wxXmlNode* node, CConfigKunde& cfg);
void ReadSetup(wxXmlNode* node, int format, CConfigKunde& cfg);
void ReadBezeichnungen(wxXmlNode* node, int format, CConfigKunde& cfg);
void ReadProfile(wxXmlNode* node, int format, CConfigKunde& cfg);
void ReadStatProfile(wxXmlNode* node, CConfigKunde& cfg);
void ReadExportCsv(wxXmlNode* node, ExportCsvCfgData& data);

// Builds the whole document in the current format.
void Write(const CConfigKunde& cfg, wxXmlDocument& doc);

} // namespace SetupXml
