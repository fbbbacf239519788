<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- Shows log.xml as a table: one row per event, Warnings and Errors coloured. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="ISO-8859-1"/>

  <xsl:template match="/log">
    <html>
      <head>
        <title>Ostvallenmir log</title>
        <style>
          body { font-family: sans-serif; font-size: 13px; background: #f4f4f4; color: #222; }
          h1 { font-size: 18px; }
          table { border-collapse: collapse; width: 100%; background: #fff; }
          th { background: #333; color: #fff; text-align: left; padding: 4px 6px; position: sticky; top: 0; }
          td { border-bottom: 1px solid #ddd; padding: 3px 6px; vertical-align: top; }
          td.message { white-space: pre-wrap; }
          tr.Warning td { background: #fff4cc; }
          tr.Error td { background: #ffd6d6; font-weight: bold; }
          tr.Undefined td { background: #e4e4ff; }
          .summary span { margin-right: 16px; }
        </style>
      </head>
      <body>
        <h1>Ostvallenmir log</h1>
        <p class="summary">
          <span>Events: <xsl:value-of select="count(events/event)"/></span>
          <span>Warnings: <xsl:value-of select="count(events/event[type='Warning'])"/></span>
          <span>Errors: <xsl:value-of select="count(events/event[type='Error'])"/></span>
        </p>
        <table>
          <tr>
            <th>Id</th><th>Type</th><th>Time</th><th>File</th><th>Function</th><th>Line</th><th>Message</th>
          </tr>
          <xsl:apply-templates select="events/event"/>
        </table>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="event">
    <tr class="{type}">
      <td><xsl:value-of select="id"/></td>
      <td><xsl:value-of select="type"/></td>
      <td><xsl:value-of select="time"/></td>
      <td><xsl:value-of select="file"/></td>
      <td><xsl:value-of select="function"/></td>
      <td><xsl:value-of select="line"/></td>
      <td class="message"><xsl:value-of select="message"/></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
