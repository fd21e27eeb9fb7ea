<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Settings could not be saved to %@. Changes last until Lumaro quits.</source>
        <translation>設定無法儲存到 %@。變更會保留到 Lumaro 結束為止。</translation>
    </message>
    <message>
        <source>%@ could not be read or copied, so Lumaro leaves it as it is and saves nothing.</source>
        <translation>無法讀取或複製 %@，因此 Lumaro 不會更動它，也不會儲存任何內容。</translation>
    </message>
    <message>
        <source>Your settings file could not be read, so Lumaro started with default settings. A copy was kept at %@.</source>
        <translation>無法讀取您的設定檔，因此 Lumaro 以預設設定啟動。已在 %@ 保留一份副本。</translation>
    </message>
</context>
</TS>
