@REM Tesuri 面取付マルチライン（2点指示）
REM #jww
REM #cd
REM #1 基準線の始点を指示してください
REM #2- 基準線の終点を指示してください
REM #e
@echo off
tesuri.exe 1
