<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Settings could not be saved to %@. Changes last until Lumaro quits.</source>
        <translation>설정을 %@에 저장할 수 없습니다. 변경 사항은 Lumaro를 종료할 때까지 유지됩니다.</translation>
    </message>
    <message>
        <source>%@ could not be read or copied, so Lumaro leaves it as it is and saves nothing.</source>
        <translation>%@을(를) 읽거나 복사할 수 없어 Lumaro가 그대로 두고 아무것도 저장하지 않습니다.</translation>
    </message>
    <message>
        <source>Your settings file could not be read, so Lumaro started with default settings. A copy was kept at %@.</source>
        <translation>설정 파일을 읽을 수 없어 Lumaro가 기본 설정으로 시작했습니다. 사본을 %@에 보관했습니다.</translation>
    </message>
</context>
</TS>
