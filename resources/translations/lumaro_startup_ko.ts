<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>The folder %@ cannot be written to.</source>
        <translation>%@ 폴더에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>%@ belongs to another program and was left unchanged.</source>
        <translation>%@ 파일은 다른 프로그램의 것이므로 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>%@ cannot be read and was left unchanged.</source>
        <translation>%@ 파일을 읽을 수 없어 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be written.</source>
        <translation>시작 항목 %@을(를) 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be removed.</source>
        <translation>시작 항목 %@을(를) 제거할 수 없습니다.</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>(%@)</translation>
    </message>
    <message>
        <source>There is no folder for the startup entry: neither XDG_CONFIG_HOME nor HOME is a full path.</source>
        <translation>시작 항목을 둘 폴더가 없습니다. XDG_CONFIG_HOME과 HOME 모두 전체 경로가 아닙니다.</translation>
    </message>
</context>
</TS>
