// Mono side of the save-file interoperability check: BinaryFormatter writes and reads the profile.
//   mono ProfileInterop.exe write PROFILE.json OUT.save   (missing members keep the fresh defaults)
//   mono ProfileInterop.exe read FILE.save                (prints the profile as JSON)
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

// The 20 fields in the save file's member order; the defaults are those of a fresh profile.
[Serializable]
public class PlayerProfile
{
    public int heroSlash = 1;
    public int heroCritical = 0;
    public int heroLuck = 0;
    public int currentLevel = 1;
    public int highestLevel = 0;
    public string prestigePoints = "0";
    public int prestigeTimes = 0;
    public string money = "0";
    public string diamond = "10";
    public string heroCode;
    public string barrackCode;
    public string artifactCode;
    public string h_code;
    public string b_code;
    public string a_code;
    public int superiorStrike = 0;
    public int bullsEye = 0;
    public int makeItRain = 0;
    public int warCry = 0;
    public int doppelganger = 0;
}

// Maps "PlayerProfile" from whatever library a file names to the class above, and nothing else.
sealed class AnyLibraryBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        if (typeName == "PlayerProfile") return typeof(PlayerProfile);
        throw new SerializationException("refusing type " + typeName + " from " + assemblyName);
    }
}

static class FlatJson
{
    // Parses one object of numbers, strings and nulls.
    public static Dictionary<string, object> Parse(string text)
    {
        int i = 0;
        var result = new Dictionary<string, object>();
        Skip(text, ref i);
        Expect(text, ref i, '{');
        Skip(text, ref i);
        if (Peek(text, i) == '}') return result;
        while (true)
        {
            Skip(text, ref i);
            string name = ReadString(text, ref i);
            Skip(text, ref i);
            Expect(text, ref i, ':');
            Skip(text, ref i);
            result[name] = ReadValue(text, ref i);
            Skip(text, ref i);
            if (Peek(text, i) == ',') { i++; continue; }
            Expect(text, ref i, '}');
            return result;
        }
    }

    static char Peek(string text, int i) { return i < text.Length ? text[i] : '\0'; }

    static void Skip(string text, ref int i) { while (i < text.Length && char.IsWhiteSpace(text[i])) i++; }

    static void Expect(string text, ref int i, char c)
    {
        if (Peek(text, i) != c) throw new FormatException("expected '" + c + "' at " + i);
        i++;
    }

    static object ReadValue(string text, ref int i)
    {
        char c = Peek(text, i);
        if (c == '"') return ReadString(text, ref i);
        if (text.Length - i >= 4 && text.Substring(i, 4) == "null") { i += 4; return null; }
        int start = i;
        while (i < text.Length && (char.IsDigit(text[i]) || text[i] == '-')) i++;
        return long.Parse(text.Substring(start, i - start), CultureInfo.InvariantCulture);
    }

    static string ReadString(string text, ref int i)
    {
        Expect(text, ref i, '"');
        var s = new StringBuilder();
        while (Peek(text, i) != '"')
        {
            if (i >= text.Length) throw new FormatException("unterminated string");
            char c = text[i++];
            if (c != '\\') { s.Append(c); continue; }
            char e = text[i++];
            switch (e)
            {
                case 'n': s.Append('\n'); break;
                case 't': s.Append('\t'); break;
                case 'r': s.Append('\r'); break;
                case 'b': s.Append('\b'); break;
                case 'f': s.Append('\f'); break;
                case 'u': s.Append((char)Convert.ToInt32(text.Substring(i, 4), 16)); i += 4; break;
                default: s.Append(e); break;
            }
        }
        i++;
        return s.ToString();
    }

    public static string Quote(string value)
    {
        var s = new StringBuilder("\"");
        foreach (char c in value)
        {
            if (c == '"' || c == '\\') s.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7e) s.Append("\\u").Append(((int)c).ToString("x4"));
            else s.Append(c);
        }
        return s.Append('"').ToString();
    }
}

static class ProfileInterop
{
    static readonly string[] Members = {
        "heroSlash", "heroCritical", "heroLuck", "currentLevel", "highestLevel", "prestigePoints", "prestigeTimes",
        "money", "diamond", "heroCode", "barrackCode", "artifactCode", "h_code", "b_code", "a_code",
        "superiorStrike", "bullsEye", "makeItRain", "warCry", "doppelganger" };

    static FieldInfo Field(string name)
    {
        FieldInfo field = typeof(PlayerProfile).GetField(name);
        if (field == null) throw new FormatException("unknown member " + name);
        return field;
    }

    static void Write(string jsonFile, string outFile)
    {
        var profile = new PlayerProfile();
        foreach (var entry in FlatJson.Parse(File.ReadAllText(jsonFile, Encoding.UTF8)))
        {
            FieldInfo field = Field(entry.Key);
            if (field.FieldType == typeof(int)) field.SetValue(profile, checked((int)(long)entry.Value));
            // Interned, so equal texts are one object and the formatter writes them once.
            else field.SetValue(profile, entry.Value == null ? null : string.Intern((string)entry.Value));
        }
        using (var stream = File.Create(outFile)) new BinaryFormatter().Serialize(stream, profile);
    }

    static void Read(string file)
    {
        var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
        PlayerProfile profile;
        using (var stream = File.OpenRead(file)) profile = (PlayerProfile)formatter.Deserialize(stream);
        var json = new StringBuilder("{");
        for (int k = 0; k < Members.Length; k++)
        {
            object value = Field(Members[k]).GetValue(profile);
            json.Append(k == 0 ? "" : ",").Append(FlatJson.Quote(Members[k])).Append(':');
            if (value == null) json.Append("null");
            else if (value is int) json.Append(((int)value).ToString(CultureInfo.InvariantCulture));
            else json.Append(FlatJson.Quote((string)value));
        }
        Console.WriteLine(json.Append('}').ToString());
    }

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 3 && args[0] == "write") { Write(args[1], args[2]); return 0; }
            if (args.Length == 2 && args[0] == "read") { Read(args[1]); return 0; }
            Console.Error.WriteLine("usage: ProfileInterop.exe write PROFILE.json OUT.save | read FILE.save");
            return 64;
        }
        catch (Exception error)
        {
            Console.Error.WriteLine(error.GetType().Name + ": " + error.Message);
            return 2;
        }
    }
}
